#include "io/uri/CPathes.h"

#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/SystemFunctions.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/uri/CURI.h"
#include "io/uri/DiskPath.h"
#include "io/uri/PathSegments.h"

#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lumo::win32 {
namespace {

/// Below MAX_PATH, since Windows keeps room for a file name inside every folder it creates.
constexpr size_t longPathThreshold = 240;

constexpr std::wstring_view forbiddenInNames = LR"("*/:<>?\|)";
constexpr DWORD environmentBufferSize = 32000;

bool startsWithDrive(std::wstring_view path)
{
    return path.size() > 1 && path[1] == L':';
}

std::wstring toPlainPath(const IURI& uri)
{
    // An authority that cannot be read, such as one whose port is no number, keeps no host. Its path alone would be
    // read from the current folder.
    if (uri.hasAuthority() && !uri.hasHost())
        return {};
    const WideText host{uri.getHost()};
    const WideText decoded{uri.getPath()};
    std::wstring_view tail = decoded.view();
    if (tail.starts_with(L'/')) {
        // In a reference without scheme, host or drive, the slash stands for the root of the current drive.
        const bool isRooted = !uri.hasScheme() && host.view().empty() && !startsWithDrive(tail.substr(1));
        if (!isRooted)
            tail.remove_prefix(1);
    }

    std::wstring path;
    if (!host.view().empty())
        path.append(networkPrefix).append(host.view()) += L'\\';
    path += tail;
    std::ranges::replace(path, L'/', L'\\');
    return path;
}

/// Behind the long prefix Windows takes every separator as one: two of them would stand around an empty name.
void collapseSeparators(std::wstring& path)
{
    const size_t namesStart = path.starts_with(networkPrefix) ? networkPrefix.size() : 0;
    const auto doubled = std::ranges::unique(path.begin() + namesStart, path.end(),
                                             [](wchar_t a, wchar_t b) { return a == L'\\' && b == L'\\'; });
    path.erase(doubled.begin(), doubled.end());
}

void addLongPrefix(std::wstring& path)
{
    const bool isNetworkPath = path.starts_with(networkPrefix);
    if (!isWindowsNT() || !(isNetworkPath || startsWithDrive(path)))
        throw CError(L"Error: Windows path is longer than MAX_PATH and the limit cannot be circumvented (path='" +
                     makeWCharString(path) + L"').");
    collapseSeparators(path);
    if (isNetworkPath)
        path.replace(0, networkPrefix.size(), longNetworkPrefix);
    else
        path.insert(0, longPathPrefix);
}

/// Resolves "." and "..", which stop at the drive or the share: in a URI they would climb over them. A path that ends
/// with one names a folder. A path without them keeps its text, doubled separators too.
void resolveDotSegments(std::wstring& path)
{
    const std::vector<std::wstring_view> names = splitAt(path, L'\\');
    if (std::ranges::none_of(names, isDotSegment))
        return;
    if (isDotSegment(names.back()))
        path += L'\\';
    path = resolveDotNames(path);
}

/// The path as it is opened, with its dot segments resolved, so that a path whose decoded form climbs out of a folder,
/// such as "a%2F..%2F..%2Fb" or "..%5Cb", does not lie in it. Of another scheme, the raw path without its dot segments.
/// Null where there is none.
String getOpenedPath(const IURI& uri)
{
    if (!isDiskURI(uri))
        return removeDotSegments(uri.getRawPath());
    const std::wstring path = toPlainPath(uri);
    return path.empty() ? nullString : makeWCharString(resolveDotNames(path));
}

/// `convert(text, buffer, capacity)` answers whether the terminated result is in the buffer.
template <class Convert>
String convertEnvironmentText(const String& text, const wchar_t* failure, Convert convert)
{
    std::wstring buffer(environmentBufferSize, L'\0');
    if (!convert(WideText(text).c_str(), buffer.data(), environmentBufferSize))
        throw CError(failure);
    return buffer.c_str();
}

} // namespace

String CPathes::uriToPath(const IURI& uri, bool keepOtherSchemes) const
{
    if (!isDiskURI(uri))
        return keepOtherSchemes ? uri.toString() : String{};

    std::wstring path = toPlainPath(uri);
    if (path.size() >= longPathThreshold)
        addLongPrefix(path);
    return makeWCharString(path);
}

P<IURI> CPathes::pathToURI(const String& windowsPath) const
{
    // Windows takes either separator. The path is worked on in its Windows form until the URI is made of it.
    std::wstring path = toPlainForm(std::wstring{WideText(windowsPath).view()});
    std::ranges::replace(path, L'/', L'\\');
    const bool isNetworkPath = path.starts_with(networkPrefix);
    const bool hasDriveOrServer = isNetworkPath || startsWithDrive(path);
    if (hasDriveOrServer)
        resolveDotSegments(path);
    std::ranges::replace(path, L'\\', L'/');
    if (!hasDriveOrServer)
        return createURI(nullString, makeWCharString(path));
    if (!isNetworkPath)
        return createURI(L"file"_s, makeWCharString(path.insert(0, 1, L'/')), String{});

    const std::wstring_view serverAndPath = std::wstring_view{path}.substr(2);
    const size_t slash = serverAndPath.find(L'/');
    return createURI(L"file"_s, slash == path.npos ? nullString : makeWCharString(serverAndPath.substr(slash)),
                     makeWCharString(serverAndPath.substr(0, slash)));
}

bool CPathes::exists(const IURI& uri) const
{
    // Empty where no path reaches the item, which no call opens: a device's name among them. A folder is not opened
    // this way, and what opens as no disk's file, such as a pipe, is none.
    const std::wstring path = getDiskPath(uri);
    if (path.empty())
        return false;
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsNT() ? FILE_SHARE_DELETE : 0);
    const KernelHandle item{
        CreateFileW(path.c_str(), 0, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return item && GetFileType(item.get()) == FILE_TYPE_DISK;
}

bool CPathes::checkFileName(const String& name, String& offending) const
{
    const WideText wide{name};
    std::wstring found;
    for (const wchar_t unit : wide.view()) {
        if (forbiddenInNames.find(unit) == forbiddenInNames.npos)
            continue;
        if (!found.empty() || !offending.isEmpty())
            found += L", ";
        found += unit;
    }
    if (!found.empty())
        offending += found.c_str();
    return found.empty();
}

bool CPathes::isSameLocation(const IURI& uri, const IURI& location) const
{
    if (!uri.hasScheme() || !location.hasScheme() || uri.getScheme() != location.getScheme() ||
        !haveSameHost(uri, location))
        return false;
    const String path = getOpenedPath(uri);
    const String place = getOpenedPath(location);
    if (path.isNull() || place.isNull())
        return false;
    return location.isFolder() ? path->startsWithIgnoreCase(place) : path->equalsIgnoreCase(place);
}

String CPathes::expandEnvironmentStrings(const String& text) const
{
    const auto expand = [](const wchar_t* source, wchar_t* buffer, DWORD capacity) {
        const DWORD needed = ExpandEnvironmentStringsW(source, buffer, capacity);
        return needed != 0 && needed <= capacity;
    };
    return convertEnvironmentText(text, L"error expanding environmental string", expand);
}

String CPathes::unexpandEnvironmentStrings(const String& text) const
{
    return convertEnvironmentText(text, L"error unexpanding environmental string", PathUnExpandEnvStringsW);
}

} // namespace lumo::win32
