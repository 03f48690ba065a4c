#include "io/streams/DiskStreams.h"

#include "foundation/errors/ObjectErrors.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/win32/SystemFunctions.h"
#include "io/uri/DiskPath.h"
#include "io/uri/IPathes.h"

#include <algorithm>

namespace lumo::win32 {
namespace {

DWORD toShareMode(ShareKind share)
{
    switch (share) {
    case ShareKind::none: return 0;
    case ShareKind::read: return FILE_SHARE_READ;
    case ShareKind::readWrite:
        return FILE_SHARE_READ | FILE_SHARE_WRITE | (isWindowsVersionAtLeast(5, 0) ? FILE_SHARE_DELETE : 0);
    }
    throw CInvalidArgError();
}

DWORD toDisposition(CreationKind creation)
{
    switch (creation) {
    case CreationKind::openExisting: return OPEN_EXISTING;
    case CreationKind::createAlways: return CREATE_ALWAYS;
    case CreationKind::openAlways: return OPEN_ALWAYS;
    case CreationKind::createNew: return CREATE_NEW;
    }
    throw CInvalidArgError();
}

DWORD toDesiredAccess(FileAccess access)
{
    const auto has = [access](FileAccess bit) { return static_cast<int32_t>(access) & static_cast<int32_t>(bit); };
    return (has(FileAccess::read) ? GENERIC_READ : 0) | (has(FileAccess::write) ? GENERIC_WRITE : 0);
}

KernelHandle openFile(const IURI& uri, ShareKind share, CreationKind creation, FileAccess access, bool deleteOnClose)
{
    if (!isDiskURI(uri) || !uri.hasPath())
        throw CFileNotFoundError(uri);
    const DWORD shareMode = toShareMode(share);
    const DWORD disposition = toDisposition(creation);
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0);

    // Where Windows would take the name for a device no path is given: the device is not even opened.
    const std::wstring path = requireDiskPath(uri, creation != CreationKind::openExisting);

    KernelHandle file{
        CreateFileW(path.c_str(), toDesiredAccess(access), shareMode, nullptr, disposition, flags, nullptr)};
    if (!file)
        throwFileError(GetLastError(), uri);
    // What no name tells, such as a pipe, whose reads may never return.
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        throw CFileNotFoundError(uri);
    return file;
}

} // namespace

bool writeAll(HANDLE file, const void* data, int32_t count, decltype(&WriteFile) writeFile)
{
    for (int32_t done = 0; done < count;) {
        DWORD written = 0;
        if (!writeFile(file, static_cast<const uint8_t*>(data) + done, count - done, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += static_cast<int32_t>(written);
    }
    return true;
}

CDiskIOStream::CDiskIOStream(const IURI& uri, ShareKind share, CreationKind creation, FileAccess access,
                             bool deleteOnClose, const DiskFunctions& windows)
    : uri(uri.clone()), windows(windows), file(openFile(uri, share, creation, access, deleteOnClose))
{}

template <class Call>
void CDiskIOStream::withFile(Call call) const
{
    const MutexLock lock{mutex};
    requireOpen();
    if (!call(file.get()))
        throwLastWin32Error();
}

int64_t CDiskIOStream::moveFilePointer(int64_t offset, DWORD origin) const
{
    LARGE_INTEGER position;
    withFile([&](HANDLE handle) { return SetFilePointerEx(handle, {.QuadPart = offset}, &position, origin); });
    return position.QuadPart;
}

int64_t CDiskIOStream::getSize() const
{
    LARGE_INTEGER size;
    withFile([&](HANDLE handle) { return GetFileSizeEx(handle, &size); });
    return size.QuadPart;
}

void CDiskIOStream::close()
{
    const MutexLock lock{mutex};
    file.reset();
    closed = true;
}

int32_t CDiskIOStream::readLax(void* buffer, int32_t count)
{
    DWORD read = 0;
    withFile([&](HANDLE handle) { return ReadFile(handle, buffer, std::max(count, 0), &read, nullptr); });
    return static_cast<int32_t>(read);
}

int32_t CDiskIOStream::skipLax(int32_t count)
{
    const MutexLock lock{mutex};
    const int64_t remaining = std::max<int64_t>(getSize() - getPosition(), 0);
    count = static_cast<int32_t>(std::min<int64_t>(count, remaining));
    seekRelative(count);
    return count;
}

void CDiskIOStream::write(const void* data, int32_t count)
{
    withFile([&](HANDLE handle) { return writeAll(handle, data, count, windows.writeFile); });
}

void CDiskIOStream::flush()
{
    withFile(FlushFileBuffers);
}

CDiskInStream::CDiskInStream(const IURI& uri, ShareKind share)
    : TSeekableWrapper(makeObject<CDiskIOStream>(uri, share, CreationKind::openExisting, FileAccess::read, false))
{}

CDiskOutStream::CDiskOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose,
                               const DiskFunctions& windows)
    : TSeekableWrapper(makeObject<CDiskIOStream>(uri, share, creation, FileAccess::write, deleteOnClose, windows))
{}

} // namespace lumo::win32
