/*
 * Carries out the file and folder operations of CSystem, choosing by URI scheme between direct
 * disk access and the file system manager. Queries and deletions choose by their one URI; copies
 * and moves take the disk route only when both ends are "file" URIs. Copies, deletions and folder
 * creation are handed to the chosen file system, while disk moves are done here: paths are
 * checked, moveOnDisk tries the move, and a false answer is raised as one of the two
 * TransferFailure constants.
 */
#include "system/CSystem.h"

#include "filesystem/IFileSystemManager.h"
#include "filesystem/files/DiskQueries.h"
#include "filesystem/transfer/Overlap.h"
#include "filesystem/transfer/Replacement.h"
#include "filesystem/transfer/Transfer.h"
#include "foundation/errors/ObjectErrors.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/DiskPath.h"

namespace lumo::win32 {
namespace {

constexpr TransferFailure fileNotMoved{"lumo.CSystem.MoveFileFailed", L"Error moving file '%SRC%' to '%DEST%'."};
constexpr TransferFailure folderNotMoved{"lumo.CSystem.MoveFolderFailed", L"Error moving folder '%SRC%' to '%DEST%'."};

bool isFileURI(const IURI& uri)
{
    return uri.isScheme(L"file"_s);
}

/// The one move of an item onto itself that does something.
bool changesCaseOfName(const std::wstring& from, const std::wstring& to)
{
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole string counts as
    // the name. For "C:\a\song.mp3" the name starts at 5; moving it to "C:\a\Song.mp3" answers
    // true, while "C:\A\song.mp3" answers false, since only the folder differs. The offset fits
    // both strings because their sizes are compared first.
    const size_t name = from.rfind(L'\\') + 1;
    return from.size() == to.size() && from.substr(name) != to.substr(name) &&
           makeWCharString(from)->equalsIgnoreCase(to.c_str());
}

/// Before anything is done: a "file" URI such as "file:" has no path at all.
void requireWindowsPaths(const ISystem& system, const IURI& source, const IURI& destination)
{
    if (system.uriToPath(source, false).isEmpty() || system.uriToPath(destination, false).isEmpty())
        throw CInvalidArgError();
}

/// When it answers false, both items are as they were.
bool moveOnDisk(const IURI& source, const IURI& destination, bool overwrite, Replacement::Purpose purpose)
{
    const std::wstring from = getFullPath(getDiskPath(source));
    const std::wstring to = getFullPath(getDiskPath(destination));
    // A URI that yields no full path ends the move before the disk is touched; the caller then
    // reports it like any other failed move.
    if (from.empty() || to.empty())
        return false;
    // Must come before the replacing below, which would otherwise act on a destination that is,
    // contains or lies inside the source. Only a change of case in the last name gets through;
    // moving a folder into itself answers false.
    if (holds(source, destination) || holds(destination, source))
        return changesCaseOfName(from, to) && MoveFileW(from.c_str(), to.c_str());

    // MoveFileW does not replace an existing item, so success here means that nothing stood in the
    // way and no Replacement is needed.
    if (MoveFileW(from.c_str(), to.c_str()))
        return true;
    // Read at once, before another call can change the thread's last error.
    const DWORD error = GetLastError();
    // Only an occupied destination is worth a second try. A missing source or a denied access
    // answers false even with overwrite, and the destination is left alone.
    if (!overwrite || (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS))
        return false;

    // Holds the place of the old destination while the second move is tried. Returning before
    // commit() must leave that item as it was, which the promise above depends on, so commit may
    // only follow a successful move.
    Replacement replacement{destination, purpose};
    if (!MoveFileW(from.c_str(), to.c_str()))
        return false;
    replacement.commit();
    return true;
}

} // namespace

IFileSystem& CSystem::getFileSystemFor(const IURI& uri) const
{
    // One URI stands for both ends, so a lone "file" URI gets the disk file system and the rest go
    // to the manager.
    return getFileSystemFor(uri, uri);
}

IFileSystem& CSystem::getFileSystemFor(const IURI& source, const IURI& destination) const
{
    // A mixed pair, such as a disk file copied to another scheme, goes to the manager, since the
    // disk file system is used only for two disk paths.
    return isFileURI(source) && isFileURI(destination) ? *ownFileSystem : *getFileSystemManager();
}

bool CSystem::exists(const IURI& uri) const
{
    return isFileURI(uri) ? pathes->exists(uri) : getFileSystemManager()->isFile(uri);
}

bool CSystem::isFolder(const IURI& uri) const
{
    return isFileURI(uri) ? isDiskFolder(uri) : getFileSystemManager()->isFolder(uri);
}

int64_t CSystem::getFileSize(const IURI& uri) const
{
    return isFileURI(uri) ? getDiskFileSize(uri) : getFileSystemManager()->getFileSize(uri);
}

P<IFileInformation> CSystem::getFileInformation(const IURI& uri) const
{
    return getFileSystemFor(uri).getFileInformation(uri);
}

void CSystem::moveFile(const IURI& source, const IURI& destination, bool overwrite, ICopyProgressListener* listener)
{
    if (!isFileURI(source) || !isFileURI(destination)) {
        // The listener is passed on as it is; the two progress reports further down belong to disk
        // moves only.
        getFileSystemManager()->moveFile(source, destination, overwrite, listener);
        return;
    }

    requireWindowsPaths(*this, source, destination);
    // Keeps the listener referenced across both callbacks and the move between them. It may be
    // null, as it is from moveFileOverload, hence the tests.
    const P<ICopyProgressListener> held = listener;
    // Asked before the move, because afterwards the source is gone. A file of 5000 bytes is
    // reported as (0, 5000) and then (5000, 5000), with no steps between.
    const int64_t size = getFileSize(source);
    if (held)
        held->onCopyProgress(0, size);
    if (!moveOnDisk(source, destination, overwrite, Replacement::Purpose::moveFile))
        fileNotMoved.raise(source, destination);
    if (held)
        held->onCopyProgress(size, size);
}

void CSystem::moveFileOverload(const IURI& source, const IURI& destination, bool overwrite)
{
    moveFile(source, destination, overwrite, nullptr);
}

void CSystem::moveFolder(const IURI& source, const IURI& destination, bool overwrite)
{
    if (!isFileURI(source) || !isFileURI(destination)) {
        getFileSystemManager()->moveFolder(source, destination, overwrite);
        return;
    }
    requireWindowsPaths(*this, source, destination);
    // Overwriting is allowed only when the source really is a folder, so a file passed here cannot
    // displace an existing destination. MoveFileW cannot take a folder to another volume, so that
    // case ends as folderNotMoved.
    if (!moveOnDisk(source, destination, overwrite && isFolder(source), Replacement::Purpose::moveFolder))
        folderNotMoved.raise(source, destination);
}

void CSystem::copyFileWithProgress(const IURI& source, const IURI& destination, bool overwrite,
                                   ICopyProgressListener* listener)
{
    getFileSystemFor(source, destination).copyFile(source, destination, overwrite, listener);
}

void CSystem::copyFile(const IURI& source, const IURI& destination, bool overwrite)
{
    copyFileWithProgress(source, destination, overwrite, nullptr);
}

bool CSystem::deleteFile(const IURI& uri)
{
    // An empty URI answers false here, before a file system is chosen.
    return !uri.isEmpty() && getFileSystemFor(uri).deleteFile(uri, false);
}

bool CSystem::deleteFileUndoable(const IURI& uri)
{
    return getFileSystemFor(uri).deleteFile(uri, true);
}

bool CSystem::deleteFolder(const IURI& uri)
{
    // Goes to deleteEmptyFolder; removing a folder along with its contents is the task of
    // deleteFolderTree.
    return !uri.isEmpty() && getFileSystemFor(uri).deleteEmptyFolder(uri, false);
}

bool CSystem::deleteFolderTree(const IURI& uri)
{
    return !uri.isEmpty() && getFileSystemFor(uri).deleteFolder(uri, false);
}

bool CSystem::deleteFolderUndoable(const IURI& uri)
{
    // Takes the same deleteEmptyFolder route as deleteFolder, with the second argument set, and
    // not the route of deleteFolderTree.
    return getFileSystemFor(uri).deleteEmptyFolder(uri, true);
}

void CSystem::createFolder(const IURI& uri, bool errorIfExists)
{
    getFileSystemFor(uri).createFolder(uri, errorIfExists);
}

} // namespace lumo::win32
