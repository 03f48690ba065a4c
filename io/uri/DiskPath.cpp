#include "io/uri/DiskPath.h"

#include "foundation/errors/URIErrors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/QueryText.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/uri/IPathes.h"
#include "io/uri/PathSegments.h"

#include <algorithm>
#include <cwctype>
#include <vector>

namespace lumo::win32 {
namespace {

std::wstring_view withoutLongPrefix(std::wstring_view path)
{
    return path.substr(path.starts_with(longPathPrefix) ? longPathPrefix.size() : 0);
}

constexpr std::wstring_view deviceNames[] = {L"aux", L"con", L"nul", L"prn", L"conin$", L"conout$"};
constexpr std::wstring_view numberedDeviceNames[] = {L"com", L"lpt"}; ///< With one of the digits below.
/// Windows takes the superscript digits for digits in a device's name, Wine does not.
constexpr std::wstring_view deviceDigits = L"123456789\u00B9\u00B2\u00B3";

bool equalsIgnoringASCIICase(std::wstring_view text, std::wstring_view lowerCase)
{
    return std::ranges::equal(text, lowerCase, [](wchar_t unit, wchar_t lower) {
        return (unit >= L'A' && unit <= L'Z' ? unit - L'A' + L'a' : unit) == lower;
    });
}

bool isDeviceName(std::wstring_view stem)
{
    const auto isStem = [](std::wstring_view text) {
        return [text](std::wstring_view name) { return equalsIgnoringASCIICase(text, name); };
    };
    const bool isNumbered = stem.size() == 4 && deviceDigits.find(stem[3]) != deviceDigits.npos;
    return std::ranges::any_of(deviceNames, isStem(stem)) ||
           (isNumbered && std::ranges::any_of(numberedDeviceNames, isStem(stem.substr(0, 3))));
}

/// Whether `test(name, isLast)` holds for a name between the backslashes of a path's tail, the empty ones too. A final
/// backslash ends the last name, and no empty one follows it.
template <class Test>
bool anyName(std::wstring_view names, Test test)
{
    for (size_t start = 0; start < names.size();) {
        const size_t end = std::min(names.find(L'\\', start), names.size());
        if (test(names.substr(start, end - start), end + 1 >= names.size()))
            return true;
        start = end + 1;
    }
    return false;
}

/// Windows would read the plain form as another item or as a device, or cannot take it.
bool needsLongForm(const std::wstring& fullPath)
{
    constexpr size_t longestPlainPath = MAX_PATH - 13;
    return fullPath.size() > longestPlainPath || hasTrimmedName(fullPath) || isDevicePath(fullPath);
}

std::wstring toLongForm(std::wstring fullPath)
{
    if (fullPath.starts_with(longPathPrefix))
        return fullPath;
    if (fullPath.starts_with(networkPrefix))
        return fullPath.replace(0, networkPrefix.size(), longNetworkPrefix);
    return fullPath.insert(0, longPathPrefix);
}

std::wstring toExactForm(std::wstring fullPath)
{
    return needsLongForm(fullPath) && isWindowsNT() ? toLongForm(std::move(fullPath)) : fullPath;
}

/// Where the path's own names begin: after "C:\", "\\server\share\", "\" or a drive's "C:". Zero for a relative path.
size_t getRootLength(std::wstring_view path)
{
    if (path.starts_with(networkPrefix)) {
        const size_t share = path.find(L'\\', networkPrefix.size());
        const size_t end = share == path.npos ? path.npos : path.find(L'\\', share + 1);
        return end == path.npos ? path.size() : end + 1;
    }
    if (path.size() > 1 && path[1] == L':')
        return path.size() > 2 && path[2] == L'\\' ? 3 : 2;
    return path.starts_with(L'\\') ? 1 : 0;
}

bool isFullPath(std::wstring_view path)
{
    return path.starts_with(networkPrefix) || getRootLength(path) == 3;
}

/// What a path without a drive's root or a server starts from: the current folder, the root of the current drive for
/// "\a", and the current folder of that drive for "D:a", which the environment keeps as "=D:". Their names are taken
/// as Windows keeps them: GetFullPathNameW would drop the end of one, as it does in any path.
std::wstring getStartingFolder(std::wstring_view path)
{
    const auto queried =
        queryText([](wchar_t* buffer, DWORD capacity) { return GetCurrentDirectoryW(capacity, buffer); });
    if (!queried)
        return {};
    const std::wstring current = toPlainForm(*queried);
    if (path.starts_with(L'\\'))
        return current.substr(0, getRootLength(current));
    const bool isDriveRelative = path.size() > 1 && path[1] == L':';
    const bool isCurrentDrive =
        current.size() > 1 && current[1] == L':' && std::towupper(current[0]) == std::towupper(path[0]);
    if (!isDriveRelative || isCurrentDrive)
        return current;
    const std::wstring drive{path.substr(0, 2)};
    const auto folder = queryText([&](wchar_t* buffer, DWORD capacity) {
        return GetEnvironmentVariableW((L'=' + drive).c_str(), buffer, capacity);
    });
    return folder ? *folder : drive + L'\\';
}

/// The absolute path of a path whose dot names are resolved, with its names kept as they are written.
std::wstring makeFullPath(std::wstring_view path)
{
    if (isFullPath(path))
        return std::wstring{path};
    const size_t rootLength = getRootLength(path);
    std::wstring start = getStartingFolder(path);
    if (start.empty())
        return start;
    if (!start.ends_with(L'\\'))
        start += L'\\';
    return resolveDotNames(start.append(path.substr(std::min(rootLength, path.size()))));
}

/// What `getDiskPath` decides, and whether it gives no path because Windows would open a device by the plain one.
struct DiskPathAnswer {
    std::wstring path;
    bool isDevice = false;
};

DiskPathAnswer findDiskPath(const IURI& uri)
{
    const String text = uriToPath(uri, false);
    const std::wstring written{WideText(text).view()};
    const bool hasWildcards = withoutLongPrefix(written).find_first_of(LR"(*?<>")") != written.npos;
    if (written.empty() || hasWildcards || hasEmbeddedNul(text))
        return {};
    // Behind the long prefix Windows would take a dot name for a name, so it is resolved here for both forms.
    const bool isLong = written.starts_with(longPathPrefix);
    std::wstring path = resolveDotNames(isLong ? toPlainForm(written) : written);
    if (isLong)
        return {toLongForm(std::move(path))};
    // Windows reads a relative path from its starting folder, and drops the end of a name there too.
    const std::wstring full = makeFullPath(path);
    if (!hasTrimmedName(full.empty() ? path : full))
        return isDevicePath(path) ? DiskPathAnswer{{}, true} : DiskPathAnswer{std::move(path)};
    // Only the long form keeps such a name, and it takes no relative path.
    return {isWindowsNT() ? toExactForm(full) : std::wstring{}};
}

} // namespace

std::wstring toPlainForm(std::wstring path)
{
    if (path.starts_with(longNetworkPrefix))
        return path.replace(0, longNetworkPrefix.size(), networkPrefix);
    return path.starts_with(longPathPrefix) ? path.erase(0, longPathPrefix.size()) : path;
}

std::wstring getDiskPath(const IURI& uri)
{
    return findDiskPath(uri).path;
}

std::wstring resolveDotNames(std::wstring_view path)
{
    std::wstring text{path};
    std::ranges::replace(text, L'/', L'\\');
    const size_t rootLength = getRootLength(text);
    const std::wstring_view root = std::wstring_view{text}.substr(0, rootLength);
    const std::wstring_view tail = std::wstring_view{text}.substr(rootLength);
    const auto isResolved = [](std::wstring_view name, bool) { return name.empty() || isDotSegment(name); };
    if (!anyName(tail, isResolved))
        return text;
    // Above a root's separator there is nothing to climb to. A relative path, "C:a" too, may climb above its start.
    const bool isRooted = root.ends_with(L'\\');

    std::vector<std::wstring_view> names;
    size_t climbs = 0; ///< The ".." at the start of `names`, which nothing resolves.
    for (const std::wstring_view name : splitAt(tail, L'\\')) {
        if (name == L".." && names.size() > climbs) {
            names.pop_back();
        } else if (name == L".." && !isRooted) {
            names.push_back(name);
            ++climbs;
        } else if (!isResolved(name, false)) {
            names.push_back(name);
        }
    }

    std::wstring resolved{root};
    for (const std::wstring_view name : names)
        resolved.append(name) += L'\\';
    // A relative path that climbs back to its start names the folder it starts from.
    if (names.empty() && !isRooted && !tail.empty())
        resolved += L".\\";
    // Past the root, a separator ends the result where one ends the path: a folder's path keeps its folder form.
    if (resolved.size() > root.size() && !tail.ends_with(L'\\'))
        resolved.pop_back();
    return resolved;
}

bool isDevicePath(const std::wstring& path)
{
    constexpr std::wstring_view deviceNamespace = LR"(\\.\)";
    if (path.empty() || path.starts_with(longPathPrefix))
        return false;
    // Windows reads a device's name as the device's own path, "\\.\nul". A path below a device, such as a drive's
    // "\\.\C:\a.ogg", is left to the opener.
    const auto full = queryText(
        [&](wchar_t* buffer, DWORD capacity) { return GetFullPathNameW(path.c_str(), capacity, buffer, nullptr); });
    return full && full->starts_with(deviceNamespace) && full->find(L'\\', deviceNamespace.size()) == full->npos;
}

std::wstring requireDiskPath(const IURI& uri, bool mayMakeFile)
{
    DiskPathAnswer answer = findDiskPath(uri);
    if (answer.isDevice && mayMakeFile)
        throw CFileAccessDeniedError(uri);
    if (answer.path.empty())
        throw CFileNotFoundError(uri);
    return std::move(answer.path);
}

bool isDotSegment(std::wstring_view name)
{
    return name == L"." || name == L"..";
}

bool isTrimmedName(std::wstring_view name, bool isLast)
{
    return !isDotSegment(name) && (name.ends_with(L'.') || (isLast && name.ends_with(L' ')));
}

size_t getDeviceStemLength(std::wstring_view name)
{
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (stem.ends_with(L' '))
        stem.remove_suffix(1);
    return isDeviceName(stem) ? stem.size() : 0;
}

bool hasTrimmedName(std::wstring_view path)
{
    path = withoutLongPrefix(path);
    return anyName(path.substr(getRootLength(path)), isTrimmedName);
}

bool isDriveRoot(std::wstring_view path)
{
    path = withoutLongPrefix(path);
    return path.size() == 3 && path.ends_with(L":\\");
}

std::wstring withoutFinalSeparator(std::wstring path)
{
    while (path.size() > 1 && path.ends_with(L'\\') && !isDriveRoot(path))
        path.pop_back();
    return path;
}

std::wstring getFullPath(std::wstring path)
{
    if (path.empty() || path.starts_with(longPathPrefix))
        return withoutFinalSeparator(path);
    if (isDriveRoot(path + L'\\'))
        path += L'\\';
    const auto full = queryText(
        [&](wchar_t* buffer, DWORD capacity) { return GetFullPathNameW(path.c_str(), capacity, buffer, nullptr); });
    return full ? toExactForm(withoutFinalSeparator(*full)) : std::wstring{};
}

std::wstring getParentPath(const std::wstring& path)
{
    const size_t separator = path.rfind(L'\\');
    if (separator == path.npos || separator + 1 == path.size())
        return {};
    const std::wstring parent = withoutFinalSeparator(path.substr(0, separator + 1));
    // The parent's name becomes the last: Windows would read the parent "C:\m " of "C:\m \x" as "C:\m".
    return parent == L"\\" ? std::wstring{} : toExactForm(parent);
}

std::wstring getEntryPath(std::wstring folder, std::wstring_view name)
{
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    return toExactForm(folder.append(name));
}

} // namespace lumo::win32
