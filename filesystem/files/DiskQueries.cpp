#include "filesystem/files/DiskQueries.h"

#include "filesystem/files/DirectorySearch.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/win32/FileTime.h"
#include "io/uri/DiskPath.h"

namespace lumo::win32 {

bool isDiskFolder(const IURI& uri)
{
    std::wstring path = getDiskPath(uri);
    if (path.empty())
        return false;

    // The "." asks for the folder's own entry. Behind the long prefix Windows would take it for a name.
    if (path.starts_with(longPathPrefix))
        path = withoutFinalSeparator(path);
    else
        path += path.ends_with(L'\\') ? L"." : L"\\.";

    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int64_t getDiskFileSize(const IURI& uri)
{
    WIN32_FIND_DATAW entry;
    if (!findEntry(getDiskPath(uri), entry))
        throw CFileNotFoundError(uri);
    return static_cast<int64_t>(joinHalves(entry.nFileSizeHigh, entry.nFileSizeLow));
}

} // namespace lumo::win32
