#pragma once

#include "filesystem/IFileSystem.h"
#include "foundation/containers/IEnum.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"
#include "system/os/FolderKind.h"
#include "system/os/SystemRecords.h"
#include "system/time/IFileTimes.h"
#include "system/work/IWorker.h"
#include "system/work/WorkLoop.h"

#include <cstdint>

namespace lumo {

class CHardwareId;
class IArray;
class IProcessorInformation;

/// The operating system's services, and the work loop of the thread that first asked for them.
///
/// A timer on that thread calls `work` while the thread pumps messages: a turn runs the workers, dispatches the
/// thread's waiting messages and runs the queued actions. An exception ends the turn. It reaches the caller of
/// `runMessageLoop` or `processMessage`, and is dropped when the loop is the host's.
class ISystem : public virtual IWorkerManager {
public:
    // Every operation keeps the slot it was given first, so the topics interleave.

    // The process and the machine

    virtual uint32_t getCurrentProcessId() const = 0;
    virtual String getOSName() const = 0;
    virtual SystemOSVersion getOSVersion() const = 0;
    virtual SystemMemoryStatus getMemoryStatus() const = 0;
    virtual int32_t getProcessorCount() const = 0;
    /// Asked anew by each call, as are the displays, the adapters and the hardware id.
    virtual P<IProcessorInformation> getProcessorInformation() const = 0;
    /// For the loop's own thread only: where the head of the list is kept.
    virtual WorkLoopCallback** getWorkLoopCallbacks() = 0;
    /// Opens a document or an address with the program that the shell associates with it. Failure is not reported.
    virtual void openURI(const IURI& uri) const = 0;

    // Sub-systems: objects filed under a type name. In a search the null name stands for every type.

    virtual void addSubSystem(const String& type, P<IBase> object) = 0;
    virtual bool removeSubSystem(const String& type, const IBase* object) = 0;
    /// The oldest of its type. Raises `CNoSuchObjectError` when there is none.
    virtual P<IBase> getSubSystem(const String& type) const = 0;
    /// The same, or null.
    virtual P<IBase> findSubSystem(const String& type) const = 0;
    virtual P<IEnum> getSubSystems(const String& type) const = 0;

    /// The host program's, not this library's.
    virtual P<IURI> getExecutableURI() const = 0;
    /// Null when no program opens the document.
    virtual P<IURI> getAssociatedApplication(const IURI& uri) const = 0;

    // Folders, whose URIs end with a slash. The user's four are null when Windows cannot tell.

    /// The local one.
    virtual P<IURI> getAppDataFolder() const = 0;
    virtual P<IURI> getDesktopFolder() const = 0;
    virtual P<IURI> getCurrentFolder() const = 0;
    /// With the domain in front, where there is one.
    virtual String getUserName() const = 0;
    /// A "file" URI if the folder has a path. Like the next, falls back on the user's documents.
    virtual P<IURI> getDocumentsFolder(FolderKind kind) const = 0;
    /// A "shellid" URI, but for `FolderKind::commonMusic`.
    virtual P<IURI> getSpecialFolder(FolderKind kind) const = 0;
    virtual P<IURI> getWindowsFolder() const = 0;
    virtual P<IURI> getTempFolder() const = 0;

    // New items under names that were free

    /// Registers the file. Nothing but `deleteRegisteredFiles` deletes it.
    virtual P<IURI> createUniqueTempFile(const String& prefix, const String& suffix) = 0;
    /// After an error the files stay registered.
    virtual void deleteRegisteredFiles() = 0;
    /// An empty file, named by the prefix, eight hexadecimal digits and the suffix. Creates a missing folder.
    virtual P<IURI> createUniqueFile(const IURI& folder, const String& prefix, const String& suffix) = 0;
    virtual P<IURI> createUniqueTempFolder(const String& prefix, const String& suffix) = 0;
    /// The folder that is to hold it must exist.
    virtual P<IURI> createUniqueFolder(const IURI& folder, const String& prefix, const String& suffix) = 0;

    virtual String getLineSeparator() const = 0;

    // Files. "file" URIs are served directly and all others by the file system manager; `IFileSystem` and
    // `IFileSystemManager` have the contracts.

    /// True for a file; false for a folder.
    virtual bool exists(const IURI& uri) const = 0;
    virtual bool isFolder(const IURI& uri) const = 0;
    /// Raises `CFileNotFoundError`.
    virtual int64_t getFileSize(const IURI& uri) const = 0;
    virtual P<IFileInformation> getFileInformation(const IURI& uri) const = 0;
    /// Between "file" URIs the listener hears of the start and the end and cannot cancel, and a move that fails
    /// raises `CFileError` and leaves both items as they were.
    virtual void moveFile(const IURI& source, const IURI& destination, bool overwrite,
                          ICopyProgressListener* listener) = 0;
    virtual void moveFileOverload(const IURI& source, const IURI& destination, bool overwrite) = 0;
    virtual void moveFolder(const IURI& source, const IURI& destination, bool overwrite) = 0;
    virtual void copyFileWithProgress(const IURI& source, const IURI& destination, bool overwrite,
                                      ICopyProgressListener* listener) = 0;
    virtual void copyFile(const IURI& source, const IURI& destination, bool overwrite) = 0;
    /// Fetches a file of another file system into the folder, and answers where it is; a "file" URI is its own answer.
    /// Null when there is no such object, and when the listener cancels: what was written then stays.
    virtual P<IURI> copyFileLocal(const IURI& folder, const IURI& source, ICopyProgressListener* listener) = 0;
    virtual bool deleteFile(const IURI& uri) = 0;
    virtual bool deleteFileUndoable(const IURI& uri) = 0;
    /// Only an empty one.
    virtual bool deleteFolder(const IURI& uri) = 0;
    virtual bool deleteFolderTree(const IURI& uri) = 0;
    virtual bool deleteFolderUndoable(const IURI& uri) = 0;
    virtual void createFolder(const IURI& uri, bool errorIfExists) = 0;

    // The loops

    /// Dispatches this thread's messages until `quit` or WM_QUIT.
    virtual void runMessageLoop() = 0;
    /// Waits for one message and dispatches it. It holds no lock while it waits.
    virtual void processMessage() = 0;
    /// The action runs once, in the next turn.
    virtual void queueAction(P<IAction> action) = 0;
    /// For good: no message loop runs afterwards.
    virtual void quit() = 0;
    virtual bool isQuitting() const = 0;
    /// Only kept, for the program that runs the loop.
    virtual void setExitCode(int32_t code) = 0;
    virtual int32_t getExitCode() const = 0;

    /// As `IPathes` converts them.
    virtual String uriToPath(const IURI& uri, bool keepOtherSchemes) const = 0;
    virtual P<IURI> pathToURI(const String& path) const = 0;
    virtual bool hasTouchInput() const = 0;
    /// Drops the hidden window and its timer and, if enabled, makes new ones on the calling thread.
    virtual void setMessageWindowEnabled(bool enabled) = 0;

    // Work-loop listeners, for the loop's own thread only

    /// Keeps no reference.
    virtual void addWorkLoopListener(IWorkLoopListener& listener) = 0;
    virtual void addOwnedWorkLoopListener(IWorkLoopListener& listener) = 0;
    virtual bool removeWorkLoopListener(IWorkLoopListener& listener) = 0;

    /// An `IDisplayInformation` for each device that is attached to the desktop.
    virtual P<IArray> getDisplays() const = 0;
    /// An `INetworkAdapterInformation` for each Ethernet or wireless adapter.
    virtual P<IEnum> getNetworkAdapters() const = 0;
    /// All 0 for what cannot be opened for reading.
    virtual P<IFileTimes> getFileTimes(const IURI& uri) const = 0;
    /// Puts the replacement in place of each forbidden character; a null replacement percent-encodes them.
    virtual String makeValidFileName(const String& name, const String& replacement) const = 0;
    /// The same, but slashes stay, and on request the colon of "C:" or "/C:".
    virtual String makeValidPath(const String& path, const String& replacement, bool allowDriveColon) const = 0;
    /// Keeps the machine or its display awake: see `executionState`. False when the system declines.
    virtual bool setExecutionState(int32_t flags) = 0;
    /// The place below `toBase` that matches the URI's place below `fromBase`; both are absolute folders. Names that
    /// come to the disk from another scheme are made valid there. Null when there is no such place.
    virtual P<IURI> resolveURI(const IURI& uri, const IURI& fromBase, const IURI& toBase) const = 0;
    virtual P<CHardwareId> getHardwareId() const = 0;
};

/// The first call makes two message-only windows and a timer on the calling thread, which no broadcast reaches.
const P<ISystem>& getSystem();

P<IURI> toFileURI(const String& path);

} // namespace lumo
