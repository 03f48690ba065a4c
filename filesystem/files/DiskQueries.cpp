#include "filesystem/files/DiskQueries.h"

#include "foundation/errors/URIErrors.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/FileTime.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/uri/IPathes.h"

#include <string>

namespace lumo::win32 {
namespace {

constexpr std::wstring_view longPrefix = LR"(\\?\)";

/// A search would take such a path for a pattern, and answer for some other file.
bool hasWildcards(std::wstring_view path)
{
    return path.find_first_of(LR"(*?<>")", path.starts_with(longPrefix) ? longPrefix.size() : 0) != path.npos;
}

} // namespace

bool isDiskFolder(const IURI& uri)
{
    const String text = uriToPath(uri, false);
    if (text.isEmpty() || hasEmbeddedNul(text))
        return false;

    // The "." asks for the folder's own entry. Behind the long prefix Windows would take it for a name.
    std::wstring path{WideText(text).view()};
    if (!path.starts_with(longPrefix))
        path += path.ends_with(L'\\') ? L"." : L"\\.";
    else if (path.ends_with(L'\\') && !path.ends_with(L":\\"))
        path.pop_back();

    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t getDiskFileSize(const IURI& uri)
{
    const String text = uriToPath(uri, false);
    const WideText path{text};
    WIN32_FIND_DATAW entry;
    if (hasEmbeddedNul(text) || hasWildcards(path.view()) ||
        !UniqueHandle<HANDLE, FindClose>{FindFirstFileW(path.c_str(), &entry)})
        throw CFileNotFoundError(uri);
    return static_cast<int64_t>(joinHalves(entry.nFileSizeHigh, entry.nFileSizeLow));
}

} // namespace lumo::win32
