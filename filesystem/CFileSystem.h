#pragma once

#include "filesystem/IFileSystem.h"
#include "filesystem/volumes/CVolumeManager.h"
#include "foundation/sync/Mutex.h"
#include "system/windows/CMessageWindow.h"

#include <shellapi.h>

#include <string>

namespace lumo::win32 {

/// The calls whose failures and cancellations a real disk does not produce on demand.
struct FileSystemFunctions {
    decltype(CopyFileExW)* copyFileEx = CopyFileExW;
    decltype(SHFileOperationW)* shellFileOperation = SHFileOperationW;
    VolumeFunctions volumes = VolumeFunctions::find();
};

/// The file system of "file" and "shellid" URIs. Making one is cheap: it loads no DLL, and has no window until its
/// first volume listener comes. Listeners are told on the thread that added that one, while it pumps messages.
class CFileSystem final : public CObject, public virtual IFileSystem, public virtual CMessageWindow::IMessageListener {
public:
    explicit CFileSystem(const FileSystemFunctions& functions = {});
    ~CFileSystem() override;

    // CFileSystem.cpp

    bool canHandle(const IURI& uri) const override;
    P<IConstEnum> getRootURIs() const override;
    P<IConstEnum> getAncestorURIs(const IURI& uri) const override;
    P<IFileObjectCursor> getFolderCursor(const IURI& folder, const String& pattern) const override;
    P<IFileObjectCursor> getShellFolderCursor(const IURI& folder) const override;
    bool isVirtual(const IURI& uri) const override;
    P<IFileObject> getFileObject(const IURI& uri) const override;
    P<IURI> getIconURI() const override;
    P<IFileInformation> getFileInformation(const IURI& uri) const override;

    // CFileSystemVolumes.cpp

    bool canHandleVolumeId(const String& id) const override;
    P<IFileSystemVolume> getVolumeForURI(const IURI& uri) const override;
    P<IFileSystemVolume> getVolume(const String& id) const override;
    P<IConstEnum> getVolumeIds(const String& scheme) const override;
    int64_t getAvailableSpace(const IURI& uri) const override;
    void addVolumeListener(IFileSystemVolumeListener& listener) override;
    void addVolumeListenerRef(IFileSystemVolumeListener& listener) override;
    void removeVolumeListener(IFileSystemVolumeListener& listener) override;
    void onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    /// False, with nobody told, for an empty path.
    bool notifyVolumeListeners(const String& rootPath, bool arrived);

    // CFileSystemChanges.cpp

    void copyFile(const IURI& source, const IURI& destination, bool overwrite,
                  ICopyProgressListener* listener) override;
    bool deleteFile(const IURI& uri, bool undoable) override;
    bool deleteEmptyFolder(const IURI& uri, bool undoable) override;
    bool deleteFolder(const IURI& uri, bool undoable) override;
    bool createFolder(const IURI& uri, bool errorIfExists) override;

    // These answer false for an item that is not there, and raise `CError` for any other failure.

    /// Also a read-only one.
    static bool removeFile(const std::wstring& path);
    static bool removeFolder(const std::wstring& path);
    /// A junction or another reparse point is removed itself, and never entered.
    static bool removeTree(const std::wstring& path, decltype(GetFileAttributesW)* getAttributes = GetFileAttributesW);
    bool shellDeleteUndoable(const IURI& uri) const;

private:
    void listenForDevices();
    DWORD copyWithProgress(const std::wstring& from, const std::wstring& to, bool overwrite,
                           ICopyProgressListener& listener);
    int recycle(const std::wstring& fullPath) const;

    const FileSystemFunctions functions;
    const CVolumeManager volumeManager{functions.volumes};
    BOOL cancelCopies = FALSE;

    const P<IMutex> mutex = createMutex(); ///< Guards these two, and is not held while a listener is told.
    TFrailArray<IFileSystemVolumeListener> volumeListeners;
    P<CMessageWindow> messageWindow;
};

P<IFileSystem> createFileSystem();

} // namespace lumo::win32
