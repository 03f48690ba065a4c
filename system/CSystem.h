#pragma once

#include "foundation/containers/CPartitionedBucket.h"
#include "foundation/sync/Mutex.h"
#include "io/uri/IPathes.h"
#include "system/IWin32System.h"
#include "system/os/DllVersion.h"
#include "system/windows/CWindowTimer.h"
#include "system/work/CWorkerManager.h"

#include <atomic>
#include <deque>
#include <vector>

namespace lumo::win32 {

/// The object behind `getSystem`. It is made while a host opens its first file, so making it stays cheap. It is
/// destroyed under the loader lock, on any thread, so that waits for nothing and loads and frees no DLL.
class CSystem final : public CWorkerManager, public virtual IWin32System, public virtual CWindowTimer::ITimerListener {
public:
    CSystem();
    ~CSystem() override;

    // CSystem.cpp

    void addSubSystem(const String& type, P<IBase> object) override;
    bool removeSubSystem(const String& type, const IBase* object) override;
    P<IBase> getSubSystem(const String& type) const override;
    P<IBase> findSubSystem(const String& type) const override;
    P<IEnum> getSubSystems(const String& type) const override;

    // CSystemInformation.cpp

    uint32_t getCurrentProcessId() const override;
    P<IURI> getExecutableURI() const override;
    String getOSName() const override;
    SystemOSVersion getOSVersion() const override;
    SystemMemoryStatus getMemoryStatus() const override;
    int32_t getProcessorCount() const override;
    bool hasTouchInput() const override;
    bool setExecutionState(int32_t flags) override;
    String getUserName() const override;
    String getLineSeparator() const override;

    uint32_t getDllVersion(const String& fileName) const override;
    uint32_t getShell32Version() const override;
    uint32_t getShlwapiVersion() const override;
    uint32_t getComctl32Version() const override;
    bool isShell32VersionAtLeast(uint32_t major, uint32_t minor) const override;
    bool isShlwapiVersionAtLeast(uint32_t major, uint32_t minor) const override;
    bool isComctl32VersionAtLeast(uint32_t major, uint32_t minor) const override;

    bool isWindowsNT() const override;
    bool isWindows2000Or98OrLater() const override;
    bool isWindows2000OrMEOrLater() const override;
    bool isWindows2000OrLater() const override;
    bool isWindowsXPOr2003() const override;
    bool isWindowsXPOrLater() const override;
    bool isWindowsVistaOrLater() const override;
    bool isWindows7OrLater() const override;
    bool isWindows8OrLater() const override;

    // CSystemMachine.cpp

    P<IProcessorInformation> getProcessorInformation() const override;
    P<IArray> getDisplays() const override;
    P<IEnum> getNetworkAdapters() const override;
    P<CHardwareId> getHardwareId() const override;

    // CSystemFolders.cpp

    P<IURI> getCurrentFolder() const override;
    P<IURI> getWindowsFolder() const override;
    P<IURI> getTempFolder() const override;
    P<IURI> getAppDataFolder() const override;
    P<IURI> getDesktopFolder() const override;
    P<IURI> getDocumentsFolder(FolderKind kind) const override;
    P<IURI> getSpecialFolder(FolderKind kind) const override;
    String uriToPath(const IURI& uri, bool keepOtherSchemes) const override;
    P<IURI> pathToURI(const String& path) const override;
    String makeValidFileName(const String& name, const String& replacement) const override;
    String makeValidPath(const String& path, const String& replacement, bool allowDriveColon) const override;

    // CSystemFiles.cpp

    bool exists(const IURI& uri) const override;
    bool isFolder(const IURI& uri) const override;
    int64_t getFileSize(const IURI& uri) const override;
    P<IFileInformation> getFileInformation(const IURI& uri) const override;
    void moveFile(const IURI& source, const IURI& destination, bool overwrite,
                  ICopyProgressListener* listener) override;
    void moveFileOverload(const IURI& source, const IURI& destination, bool overwrite) override;
    void moveFolder(const IURI& source, const IURI& destination, bool overwrite) override;
    void copyFileWithProgress(const IURI& source, const IURI& destination, bool overwrite,
                              ICopyProgressListener* listener) override;
    void copyFile(const IURI& source, const IURI& destination, bool overwrite) override;
    bool deleteFile(const IURI& uri) override;
    bool deleteFileUndoable(const IURI& uri) override;
    bool deleteFolder(const IURI& uri) override;
    bool deleteFolderTree(const IURI& uri) override;
    bool deleteFolderUndoable(const IURI& uri) override;
    void createFolder(const IURI& uri, bool errorIfExists) override;

    // CSystemUniqueNames.cpp

    P<IURI> createUniqueFile(const IURI& folder, const String& prefix, const String& suffix) override;
    P<IURI> createUniqueFolder(const IURI& folder, const String& prefix, const String& suffix) override;
    P<IURI> createUniqueTempFile(const String& prefix, const String& suffix) override;
    P<IURI> createUniqueTempFolder(const String& prefix, const String& suffix) override;
    void deleteRegisteredFiles() override;
    P<IURI> copyFileLocal(const IURI& folder, const IURI& source, ICopyProgressListener* listener) override;

    // CSystemShell.cpp

    void openURI(const IURI& uri) const override;
    P<IURI> getAssociatedApplication(const IURI& uri) const override;
    P<IFileTimes> getFileTimes(const IURI& uri) const override;
    P<IURI> resolveURI(const IURI& uri, const IURI& fromBase, const IURI& toBase) const override;

    CItemIDList splitItemIDList(const ITEMIDLIST* list, CItemIDList* last) const override;
    CItemIDList copyItemIDList(const ITEMIDLIST* list) const override;
    ComPointer<IShellFolder> getDesktopShellFolder() const override;
    ComPointer<IUnknown> bindToObject(const ITEMIDLIST* list, const IID& id) const override;
    ComPointer<IUnknown> bindToParent(const ITEMIDLIST* list, const IID& id, CItemIDList* last) const override;
    ComPointer<IUnknown> getUIObject(const ITEMIDLIST* list, const IID& id, HWND owner) const override;
    CItemIDList resolveShellLink(const ITEMIDLIST* list, bool fallBack) const override;
    String getPathFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const override;
    P<IURI> getURIFromItemIDList(const ITEMIDLIST* list, bool resolveLinks) const override;
    P<IURI> getSpecialFolderURI(int32_t csidl) const override;
    bool isRecycleBin(const IURI& uri) const override;
    void* shellAlloc(size_t byteCount) const override;
    void shellFree(void* block) const override;

    // CSystemWorkers.cpp

    int64_t getLastWorkTime() const override;
    int32_t getInterval() const override;
    void addManager(IWorkerManager& manager) override;
    bool removeManager(IWorkerManager& manager) override;
    void addWorker(IWorker& worker) override;
    void addOwnedWorker(IWorker& worker) override;
    void removeWorker(IWorker& worker) override;
    void workerChanged(IWorker& worker) override;
    void setMessageWindowEnabled(bool enabled) override;

    /// Null while the message window is disabled.
    P<CWindowTimer> getWindowTimer() const;

    // CSystemLoop.cpp

    void work() override;
    void onTimer(CWindowTimer& timer) override;
    void runMessageLoop() override;
    void processMessage() override;
    void queueAction(P<IAction> action) override;
    void quit() override;
    bool isQuitting() const override;
    void setExitCode(int32_t code) override;
    int32_t getExitCode() const override;
    void addWorkLoopListener(IWorkLoopListener& listener) override;
    void addOwnedWorkLoopListener(IWorkLoopListener& listener) override;
    bool removeWorkLoopListener(IWorkLoopListener& listener) override;
    WorkLoopCallback** getWorkLoopCallbacks() override;

    /// One step of a loop of the library's own. False when no message was waiting.
    bool pumpPendingMessage();
    void waitAndDispatchMessage();

    /// Handlers see, newest first, each message that the library takes from the queue. No reference is kept.
    void addMessageHandler(IWin32SystemMessageHandler& handler);
    bool removeMessageHandler(IWin32SystemMessageHandler& handler);
    /// True when a handler has dealt with the message.
    bool preTranslateMessage(MSG& message);

private:
    /// The own file system when every URI is a "file" URI, otherwise the manager.
    IFileSystem& getFileSystemFor(const IURI& uri) const;
    IFileSystem& getFileSystemFor(const IURI& source, const IURI& destination) const;

    int32_t getTimerInterval() const;
    void dropWindows();

    /// What started a turn: a call of `work`, or a tick that the host's loop or one of ours dispatched.
    enum class TurnCause { call, hostsTick, ownLoopTick };
    void turn(TurnCause cause);

    bool isOwnTick(const MSG& message) const;
    void deliver(MSG& message);
    void deliverInOwnLoop(MSG& message);
    bool drainMessages(bool inOwnLoop);
    bool runActions();
    void runCallbacks();
    bool hasIdleWork() const;
    void runIdleWork();

    // Set once, and read without the mutex

    const P<IPathes> pathes = getPathes();
    const P<IMutex> mutex = createMutex();
    const P<IFileSystem> ownFileSystem;
    P<IURI> executableURI;
    const ShellDllVersion shell32Version{L"shell32.dll"};
    const ShellDllVersion shlwapiVersion{L"shlwapi.dll"};
    const ShellDllVersion comctl32Version{L"comctl32.dll"};

    // The loop's thread alone uses these

    TFrailArray<IWin32SystemMessageHandler> messageHandlers;
    TFrailArray<IWorkLoopListener> workLoopListeners;
    WorkLoopCallback* workLoopCallbacks = nullptr;
    std::atomic<bool> tickIsFromOwnLoop = false; ///< From the dispatch of a tick until its turn begins.

    // Under the mutex, like the workers

    P<CMessageWindow> messageWindow;
    P<CWindowTimer> windowTimer;
    CPartitionedBucket subSystems;
    std::deque<P<IAction>> actionQueue;
    std::vector<DWORD> turningThreads; ///< Each thread once for each turn that it is in.
    bool quitting = false;
    int32_t exitCode = 0;

    // Under a mutex of their own: the other one is held while a turn runs its callbacks

    const P<IMutex> registeredFilesMutex = createMutex();
    std::vector<P<IURI>> registeredFiles;
};

/// The steps of the process-wide system object's loop.
bool pumpPendingMessage();
void waitAndDispatchMessage();

} // namespace lumo::win32
