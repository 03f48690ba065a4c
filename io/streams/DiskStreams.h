#pragma once

#include "foundation/sync/Mutex.h"
#include "foundation/win32/UniqueHandle.h"
#include "io/streams/OpenArguments.h"
#include "io/streams/StreamWrappers.h"
#include "io/streams/TRandomAccessStream.h"

#include <atomic>

namespace lumo::win32 {

enum class FileAccess : int32_t { none = 0, read = 1, write = 2, readWrite = read | write };

/// The calls through which a disk stream writes to its file.
struct DiskFunctions {
    decltype(&WriteFile) writeFile = WriteFile;
};

/// An unbuffered stream over one file handle. Any thread may use it.
/// Once closed, all but `close`, `isClosed` and `getURI` raise `CStreamClosedError`.
class CDiskIOStream final : public TRandomAccessStream<CDiskIOStream> {
public:
    /// Raises `CFileNotFoundError` (also for a URI that names no file on disk, such as one that reaches a device),
    /// `CFileAccessDeniedError` (also for a file of a device's name that would be made), or `CError` with the system's
    /// text.
    CDiskIOStream(const IURI& uri, ShareKind share, CreationKind creation, FileAccess access, bool deleteOnClose,
                  const DiskFunctions& windows = {});

    int64_t getPosition() const override { return moveFilePointer(0, FILE_CURRENT); }
    int64_t getSize() const override;
    bool isClosed() const override { return closed; }
    void close() override;
    P<IURI> getURI() const override { return uri; }

    int32_t readLax(void* buffer, int32_t count) override;
    /// Like a seek, this may pass the end of the file.
    void skip(int32_t count) override { seekRelative(count); }
    int32_t skipLax(int32_t count) override;
    bool isEndOfStream() const override { return getPosition() >= getSize(); }

    void write(const void* data, int32_t count) override;
    void flush() override;

    void seekFromBegin(int64_t offset) override { moveFilePointer(offset, FILE_BEGIN); }
    void seekFromEnd(int64_t offset) override { moveFilePointer(offset, FILE_END); }
    void seekRelative(int64_t offset) override { moveFilePointer(offset, FILE_CURRENT); }

private:
    int64_t moveFilePointer(int64_t offset, DWORD origin) const;

    /// Runs `call(handle)` under the lock, and raises the system's error when it answers false.
    template <class Call>
    void withFile(Call call) const;

    const P<IURI> uri;
    const DiskFunctions windows;
    KernelHandle file;
    const P<IMutex> mutex = createMutex();
    std::atomic<bool> closed = false; ///< Read without the lock, which a slow read may hold for long.
};

/// An existing file, for reading only.
class CDiskInStream final : public TSeekableWrapper<TInStreamWrapper<CDiskIOStream>, ISeekableInStream> {
public:
    CDiskInStream(const IURI& uri, ShareKind share);
};

/// A file for writing only.
class CDiskOutStream final : public TSeekableWrapper<TOutStreamWrapper<CDiskIOStream>, ISeekableOutStream> {
public:
    CDiskOutStream(const IURI& uri, ShareKind share, CreationKind creation, bool deleteOnClose,
                   const DiskFunctions& windows = {});
};

/// Writes until every byte is out, since one call may take only some. After a failure `GetLastError` tells why.
bool writeAll(HANDLE file, const void* data, int32_t count, decltype(&WriteFile) writeFile = WriteFile);

} // namespace lumo::win32
