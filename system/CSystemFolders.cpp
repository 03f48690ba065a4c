/*
 * Finds the system's well-known folders as URIs, converts between paths and URIs, and cleans names
 * and paths of characters that Windows forbids. Folders known to Win32 are queried as text and
 * turned into URIs, those of the user come from UserFolders, and path conversion is left to the
 * shared path object. Both cleaning methods run through replaceForbidden and differ only in what
 * they exempt.
 */
#include "system/CSystem.h"

#include "filesystem/shell/ShellNamespace.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/QueryText.h"
#include "io/uri/PercentEncoding.h"
#include "system/os/UserFolders.h"

#include <string>
#include <string_view>

namespace lumo::win32 {
namespace {

template <class Query>
std::wstring requireText(Query query)
{
    std::optional<std::wstring> text = queryText(query);
    // An empty optional means that the query failed. Nothing may come between it and the throw,
    // which relies on the thread's last error.
    if (!text)
        throwLastWin32Error();
    return std::move(*text);
}

bool isForbiddenInName(wchar_t unit)
{
    constexpr std::wstring_view punctuation = LR"(<>:"/\|?*)";
    constexpr wchar_t deleteCharacter = 127;
    // Covers the control characters 0 to 31, 127 and the listed punctuation. Both slashes and the
    // colon are among them, so a caller that cleans a whole path has to exempt its separators.
    return unit < L' ' || unit == deleteCharacter || punctuation.find(unit) != punctuation.npos;
}

/// Replaces what a name may not hold, unless `isExempt(unit, index)`. All of that is ASCII, so surrogates stay paired.
template <class IsExempt>
String replaceForbidden(const String& text, const String& replacement, IsExempt isExempt)
{
    const WideText wide{text};
    std::wstring valid;
    size_t index = 0;
    for (const wchar_t unit : wide.view()) {
        // A null replacement means percent-encoding: "a:b" becomes "a%3Ab", but with "_" it
        // becomes "a_b".
        if (isForbiddenInName(unit) && !isExempt(unit, index))
            valid += WideText(replacement.isNull() ? percentEncodeCodePoint(unit) : replacement).view();
        else
            valid += unit;
        // Counts units of the input, replaced ones included, so an exemption by position still
        // fits after the output has grown longer.
        ++index;
    }
    return makeWCharString(valid);
}

} // namespace

P<IURI> CSystem::getCurrentFolder() const
{
    // GetCurrentDirectoryW takes the size before the buffer, so the lambda swaps the arguments
    // into the order queryText uses.
    const std::wstring current =
        requireText([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
    const std::wstring full = requireText(
        [&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(current.c_str(), size, buffer, nullptr); });
    return folderPathToURI(makeWCharString(full));
}

P<IURI> CSystem::getWindowsFolder() const
{
    // Already takes buffer and size in the expected order, so it needs no lambda.
    return folderPathToURI(makeWCharString(requireText(GetWindowsDirectoryW)));
}

P<IURI> CSystem::getTempFolder() const
{
    // Every opening of a file asks, and needs none: having no temporary folder must not keep the file from playing.
    const auto path = queryText([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
    return path ? folderPathToURI(makeWCharString(*path)) : pathToURI({});
}

P<IURI> CSystem::getAppDataFolder() const
{
    return UserFolders::ofThisMachine().getAppData();
}

P<IURI> CSystem::getDesktopFolder() const
{
    return UserFolders::ofThisMachine().getDesktop();
}

P<IURI> CSystem::getDocumentsFolder(FolderKind kind) const
{
    return UserFolders::ofThisMachine().getDocuments(kind);
}

P<IURI> CSystem::getSpecialFolder(FolderKind kind) const
{
    return UserFolders::ofThisMachine().getSpecial(kind);
}

String CSystem::uriToPath(const IURI& uri, bool keepOtherSchemes) const
{
    return pathes->uriToPath(uri, keepOtherSchemes);
}

P<IURI> CSystem::pathToURI(const String& path) const
{
    return pathes->pathToURI(path);
}

String CSystem::makeValidFileName(const String& name, const String& replacement) const
{
    return replaceForbidden(name, replacement, [](wchar_t, size_t) { return false; });
}

String CSystem::makeValidPath(const String& path, const String& replacement, bool allowDriveColon) const
{
    // The colon stands at index 1 in "C:/Music" and at index 2 in "/C:/Music", the form a path has
    // inside a URI.
    const size_t driveColon = path.startsWith(L"/") ? 2 : 1;
    return replaceForbidden(path, replacement, [=](wchar_t unit, size_t index) {
        // Only the forward slash counts as a separator; a backslash is replaced. With "_" and the
        // drive colon allowed, "C:/a:b" becomes "C:/a_b".
        return unit == L'/' || (allowDriveColon && unit == L':' && index == driveColon);
    });
}

} // namespace lumo::win32
