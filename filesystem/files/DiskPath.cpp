/*
 * Turns URIs and path texts into paths for Windows calls, with an empty path as the answer when
 * there is none to use. getFullPath() and getEntryPath() finish with toExactForm(), which adds the
 * long prefix where the plain form would be misread. The checks for roots and wildcards look at
 * the path behind that prefix.
 */
#include "filesystem/files/DiskPath.h"

#include "foundation/errors/Errors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/QueryText.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {
namespace {

std::wstring_view withoutLongPrefix(std::wstring_view path)
{
    return path.substr(path.starts_with(longPathPrefix) ? longPathPrefix.size() : 0);
}

/// Outside the long form Windows drops a name's final dots and blanks, and with them may arrive at another item.
std::wstring toExactForm(std::wstring fullPath)
{
    // With MAX_PATH at 260 this is 247: a path of 247 characters may stay plain, one of 248 gets
    // the prefix.
    constexpr size_t longestPlainPath = MAX_PATH - 13;
    const bool isMisread = fullPath.size() > longestPlainPath || fullPath.ends_with(L'.') || fullPath.ends_with(L' ');
    if (!isMisread || fullPath.starts_with(longPathPrefix) || !isWindowsNT())
        return fullPath;
    // A share gives up one of its two backslashes: "\\server\a." becomes "UNC\server\a.", and with
    // the prefix "\\?\UNC\server\a.".
    if (fullPath.starts_with(LR"(\\)"))
        fullPath.replace(0, 1, L"UNC");
    return fullPath.insert(0, longPathPrefix);
}

/// Windows trims a last name such as "..." or " " to nothing, and arrives at the folder above it.
bool endsWithVanishingName(const std::wstring& path)
{
    const std::wstring trimmed = withoutFinalSeparator(path);
    // Without a backslash rfind() answers npos, and npos + 1 is 0, so the whole path is the name.
    const std::wstring name = trimmed.substr(trimmed.rfind(L'\\') + 1);
    return !name.empty() && name != L"." && name != L".." && name.find_first_not_of(L". ") == name.npos;
}

} // namespace

std::wstring getDiskPath(const IURI& uri)
{
    const String text = uriToPath(uri, false);
    std::wstring path{WideText(text).view()};
    // The long prefix holds a "?" itself, so it must not take part in the search for wildcards.
    const bool hasWildcards = withoutLongPrefix(path).find_first_of(LR"(*?<>")") != path.npos;
    return hasWildcards || hasEmbeddedNul(text) || endsWithVanishingName(path) ? std::wstring{} : path;
}

String getOpenablePath(const IURI& uri)
{
    try {
        const String path = uriToPath(uri, false);
        return hasEmbeddedNul(path) ? String{} : path;
    } catch (const CError&) {
        // An error from uriToPath() becomes an empty path here, while getDiskPath() lets it
        // through.
        return {};
    }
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
    // A path in the long form counts as full already: it only loses its final separators, and a
    // ".." in it is not resolved.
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
    // A full path keeps a final separator only as a root, which has no parent.
    if (separator == path.npos || separator + 1 == path.size())
        return {};
    // The separator is left on for the trimming to judge: "C:\a\b" gives "C:\a", but "C:\a" gives
    // "C:\" with its backslash.
    const std::wstring parent = withoutFinalSeparator(path.substr(0, separator + 1));
    return parent == L"\\" ? std::wstring{} : parent;
}

std::wstring getEntryPath(std::wstring folder, std::wstring_view name)
{
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    return toExactForm(folder.append(name));
}

} // namespace lumo::win32
