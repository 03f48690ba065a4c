#pragma once

#include "foundation/io/IURI.h"
#include "foundation/object/CObject.h"
#include "system/time/IFileTimes.h"

namespace lumo {

class CFileTimes : public CObject, public virtual IFileTimes {
public:
    CFileTimes(int64_t creationTime, int64_t lastAccessTime, int64_t lastWriteTime)
        : creationTime(creationTime), lastAccessTime(lastAccessTime), lastWriteTime(lastWriteTime)
    {}

    int64_t getCreationTime() const override { return creationTime; }
    int64_t getLastAccessTime() const override { return lastAccessTime; }
    int64_t getLastWriteTime() const override { return lastWriteTime; }

protected:
    int64_t creationTime;
    int64_t lastAccessTime;
    int64_t lastWriteTime;
};

namespace win32 {

/// The times of a file on disk. What cannot be opened for reading, such as a folder, has three zeros.
class CFileTimes final : public virtual lumo::CFileTimes {
public:
    explicit CFileTimes(const IURI& file);
};

P<IFileTimes> makeWin32FileTimes(const IURI& file);

} // namespace win32
} // namespace lumo
