#pragma once

#include "filesystem/IFileObject.h"
#include "filesystem/files/IFileInformation.h"
#include "filesystem/volumes/IFileSystemVolume.h"

namespace lumo {

class IFileSystem;

/// Called on the thread that delivers the change, with the URI of the volume's root.
class IFileSystemVolumeListener : public virtual IBase {
public:
    virtual void volumeArrived(IFileSystem& reporter, const IURI& root) = 0;
    virtual void volumeRemoved(IFileSystem& reporter, const IURI& root) = 0;
};

/// False from either operation cancels the copy.
class ICopyProgressListener : public virtual IBase {
public:
    virtual bool onCopyProgress(int64_t copiedBytes, int64_t totalBytes) = 0;
    /// Only `ISystem::copyFileLocal` calls this one.
    virtual bool onFileCopyProgress(const String& fileName, int64_t copiedBytes, int64_t totalBytes) = 0;
};

/// The files, folders and volumes behind the URIs of some schemes. Unless an operation says otherwise, a URI of
/// another scheme raises `CURITypeNotSupportedError`.
class IFileSystem : public virtual IBase {
public:
    virtual bool canHandle(const IURI& uri) const = 0;
    virtual bool canHandleVolumeId(const String& id) const = 0;

    // Volumes

    virtual P<IFileSystemVolume> getVolumeForURI(const IURI& uri) const = 0;
    /// Raises `CInvalidVolumeIDError` for an id of another form.
    virtual P<IFileSystemVolume> getVolume(const String& id) const = 0;
    /// The ids, as strings, of the volumes that hold URIs of the scheme; the null string stands for every scheme.
    virtual P<IConstEnum> getVolumeIds(const String& scheme) const = 0;
    /// Keeps no reference: the listener must be removed before it is destroyed.
    virtual void addVolumeListener(IFileSystemVolumeListener& listener) = 0;
    virtual void addVolumeListenerRef(IFileSystemVolumeListener& listener) = 0;
    /// Removes its first registration, if it has one.
    virtual void removeVolumeListener(IFileSystemVolumeListener& listener) = 0;
    /// The bytes that the calling user may still write on the URI's volume.
    virtual int64_t getAvailableSpace(const IURI& uri) const = 0;

    // Browsing

    virtual P<IConstEnum> getRootURIs() const = 0;
    /// From a root down to the item itself.
    virtual P<IConstEnum> getAncestorURIs(const IURI& uri) const = 0;
    /// The pattern has the wildcards of a Windows search; an empty or null one matches all.
    virtual P<IFileObjectCursor> getFolderCursor(const IURI& folder, const String& pattern) const = 0;
    virtual P<IFileObjectCursor> getShellFolderCursor(const IURI& folder) const = 0;
    /// True for what is no item of a disk.
    virtual bool isVirtual(const IURI& uri) const = 0;
    virtual P<IFileObject> getFileObject(const IURI& uri) const = 0;
    /// Of the file system itself; may be null.
    virtual P<IURI> getIconURI() const = 0;
    /// Reserved.
    virtual P<IBase> queryObject(const IURI&) const { return nullptr; }
    virtual P<IFileInformation> getFileInformation(const IURI& uri) const = 0;

    // Changes

    /// A cancelled copy returns quietly. A file system that cannot copy keeps this body, which raises
    /// `CMethodNotImplementedError`.
    virtual void copyFile(const IURI& source, const IURI& destination, bool overwrite, ICopyProgressListener* listener);

    // `undoable` moves the item to the recycle bin. False for a missing item and for a URI of another scheme.

    virtual bool deleteFile(const IURI& uri, bool undoable) = 0;
    virtual bool deleteEmptyFolder(const IURI& uri, bool undoable) = 0;
    /// With all that is in it.
    virtual bool deleteFolder(const IURI& uri, bool undoable) = 0;

    /// Creates missing parents too. A folder that exists answers false, or raises `CError` if `errorIfExists` is set.
    virtual bool createFolder(const IURI& uri, bool errorIfExists) = 0;
};

} // namespace lumo
