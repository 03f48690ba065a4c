/*
 * Writes the flags and the creation time of the item that a URI names, and raises the last Windows
 * error when a call fails. Both functions go through getDiskPath(), whose empty path makes the
 * first system call fail instead of reaching another item.
 */
#include "filesystem/files/FileAttributes.h"

#include "filesystem/IFileObject.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/uri/DiskPath.h"
#include "system/time/TimeConversion.h"

namespace lumo::win32 {

uint32_t setFileFlags(const IURI& uri, int32_t flags)
{
    const std::wstring path = getDiskPath(uri);
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throwLastWin32Error();

    // Both bits are cleared first, so a flag that is not passed is switched off: passing only
    // hidden for a read-only file leaves it hidden and writable.
    attributes &= ~DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY};
    if (flags & fileFlags::hidden)
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    if (flags & fileFlags::readOnly)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (!SetFileAttributesW(path.c_str(), attributes))
        throwLastWin32Error();
    return attributes;
}

void setFileCreationTime(const IURI& uri, int64_t time)
{
    const std::wstring path = getDiskPath(uri);
    // Asks only for the right to write attributes, which Windows grants for a file marked
    // read-only too.
    const KernelHandle file{CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr)};
    const FILETIME creation = microsecondsToFileTime(time);
    // The null pointers leave the times of last access and last write as they are.
    if (!file || !SetFileTime(file.get(), &creation, nullptr, nullptr))
        throwLastWin32Error();
}

} // namespace lumo::win32
