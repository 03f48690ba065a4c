#pragma once

#include "filesystem/IFileSystem.h"
#include "system/time/IFileTimes.h"

namespace lumo {

/// All registered file systems as one. Any thread may call it; a copy keeps the other threads waiting.
///
/// To the operations declared here a folder's URI ends with "/" and a file's does not.
class IFileSystemManager : public virtual IFileSystem {
public:
    virtual void addFileSystem(const P<IFileSystem>& fileSystem) = 0;
    virtual void removeFileSystem(const P<IFileSystem>& fileSystem) = 0;

    /// These two raise `CFileNotFoundError` for what they cannot reach.
    virtual int64_t getFileSize(const IURI& uri) const = 0;
    virtual P<IFileTimes> getFileTimes(const IURI& uri) const = 0;

    virtual bool isFile(const IURI& uri) const = 0;
    virtual bool isFolder(const IURI& uri) const = 0;

    // A move copies everything, then sends the source to the recycle bin. False when it was cancelled or the source
    // stays. A URI of the wrong form raises `CInvalidArgError`.

    virtual bool moveFile(const IURI& source, const IURI& destination, bool overwrite,
                          ICopyProgressListener* listener) = 0;
    virtual bool moveFileSimple(const IURI& source, const IURI& destination, bool overwrite) = 0;
    /// `overwrite` deletes an existing destination for good. When the move fails, a destination on a disk is as it was;
    /// a new one keeps what was copied.
    virtual bool moveFolder(const IURI& source, const IURI& destination, bool overwrite) = 0;
};

/// A new manager that knows the Windows file system.
P<IFileSystemManager> createFileSystemManagerSingleton();
const P<IFileSystemManager>& getFileSystemManager();

} // namespace lumo
