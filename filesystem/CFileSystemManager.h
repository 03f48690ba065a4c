/*
 * Presents several file systems as one by passing a URI on to a registered file system that
 * accepts it. The list is copied under its own mutex before anything is called, so a call may
 * change the list without upsetting the walk. A copy runs under the other mutex from its checks to
 * its end. Volume events take the opposite way: the file systems report them here, as to a
 * listener, for this object's own listeners.
 */
#pragma once

#include "filesystem/IFileSystemManager.h"
#include "foundation/containers/TFrailArray.h"
#include "foundation/sync/Mutex.h"

#include <functional>
#include <vector>

namespace lumo {

/// Listens to its file systems for as long as it has listeners of its own.
class CFileSystemManager final : public CObject,
                                 public virtual IFileSystemManager,
                                 public virtual IFileSystemVolumeListener {
public:
    ~CFileSystemManager() override;

    // CFileSystemManager.cpp

    void addFileSystem(const P<IFileSystem>& fileSystem) override;
    void removeFileSystem(const P<IFileSystem>& fileSystem) override;

    void addVolumeListener(IFileSystemVolumeListener& listener) override;
    void addVolumeListenerRef(IFileSystemVolumeListener& listener) override;
    void removeVolumeListener(IFileSystemVolumeListener& listener) override;
    // A file system calls this with its own mutex released. Taking `mutex` here can therefore not
    // deadlock with a thread that holds `mutex` while it subscribes there.
    void volumeArrived(IFileSystem& reporter, const IURI& root) override;
    void volumeRemoved(IFileSystem& reporter, const IURI& root) override;

    bool canHandle(const IURI& uri) const override;
    bool canHandleVolumeId(const String& id) const override;
    P<IFileSystemVolume> getVolumeForURI(const IURI& uri) const override;
    P<IFileSystemVolume> getVolume(const String& id) const override;
    P<IConstEnum> getVolumeIds(const String& scheme) const override;
    int64_t getAvailableSpace(const IURI& uri) const override;
    P<IConstEnum> getRootURIs() const override;
    P<IConstEnum> getAncestorURIs(const IURI& uri) const override;
    P<IFileObjectCursor> getFolderCursor(const IURI& folder, const String& pattern) const override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI& folder) const override;
    bool isVirtual(const IURI& uri) const override;
    P<IFileObject> getFileObject(const IURI& uri) const override;
    P<IURI> getIconURI() const override { return nullptr; }
    P<IFileInformation> getFileInformation(const IURI& uri) const override;
    bool deleteFile(const IURI& uri, bool undoable) override;
    bool deleteEmptyFolder(const IURI& uri, bool undoable) override;
    bool deleteFolder(const IURI& uri, bool undoable) override;
    bool createFolder(const IURI& uri, bool errorIfExists) override;

    int64_t getFileSize(const IURI& uri) const override;
    P<IFileTimes> getFileTimes(const IURI& uri) const override;
    bool isFile(const IURI& uri) const override;
    bool isFolder(const IURI& uri) const override;

    // CFileSystemManagerTransfers.cpp

    void copyFile(const IURI& source, const IURI& destination, bool overwrite,
                  ICopyProgressListener* listener) override;
    bool moveFile(const IURI& source, const IURI& destination, bool overwrite,
                  ICopyProgressListener* listener) override;
    bool moveFileSimple(const IURI& source, const IURI& destination, bool overwrite) override;
    bool moveFolder(const IURI& source, const IURI& destination, bool overwrite) override;

private:
    // The order matters when two file systems accept the same URI. `copyFile` asks the newest
    // first, so a later registration takes precedence there.
    enum class Order { newestFirst, oldestFirst };

    /// A copy of the list, which the file systems that are then called may change.
    std::vector<P<IFileSystem>> list(Order order) const;
    /// The first that accepts the URI, or null.
    P<IFileSystem> find(const IURI& uri, Order order) const;
    P<IFileSystem> require(const IURI& uri, Order order) const;
    P<IFileSystem> findByVolumeId(const String& id) const;
    P<IConstEnum> gather(const std::function<P<IConstEnum>(const IFileSystem&)>& enumerate) const;
    // The three deletions share this signature and differ only in the member passed.
    // `createFolder` has it too and would compile here, but its flag means `errorIfExists`.
    bool deleteItem(bool (IFileSystem::*operation)(const IURI&, bool), const IURI& uri, bool undoable);

    /// Null in place of any `CError`.
    P<IFileObject> findFileObject(const IURI& uri) const;

    void subscribeForFirstListener();

    // Overwrites without asking, so the caller must already have ruled on an existing destination
    // and hold `mutex`.
    void copyThroughStreams(const IURI& source, const IURI& destination, ICopyProgressListener* listener);
    // Calls itself through `copyEntry` for subfolders. It returns only when the whole tree was
    // copied and raises an error otherwise.
    void copyFolderTree(const IURI& source, const IURI& destination, bool overwrite);
    bool copyEntry(const IFileObject& entry, const IURI& source, const IURI& destination);

    // Held through a whole file copy, including the calls to its progress listener. Such a
    // listener must not wait for another thread that wants to copy.
    const P<IMutex> mutex = createMutex();
    /// Guards the list alone and is never held during a call, so that `isVirtual` does not wait for a copy.
    const P<IMutex> listMutex = createMutex();
    std::vector<P<IFileSystem>> fileSystems;
    TFrailArray<IFileSystemVolumeListener> listeners;
};

} // namespace lumo
