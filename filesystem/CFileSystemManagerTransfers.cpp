/*
 * Copies and moves files and folder trees between file systems. A file copy is offered to the
 * destination's file system first and goes through streams if that one cannot copy. Moves are
 * copies followed by a deletion of the source, which is reached only when the copy is known to be
 * complete. A `Replacement` stands over an existing destination meanwhile and is committed as the
 * last step.
 */
#include "filesystem/CFileSystemManager.h"

#include "filesystem/FolderURI.h"
#include "filesystem/transfer/Overlap.h"
#include "filesystem/transfer/Replacement.h"
#include "filesystem/transfer/Transfer.h"
#include "foundation/errors/ObjectErrors.h"
#include "io/streams/IStreamManager.h"
#include "io/uri/IPathes.h"

namespace lumo {
namespace {

// The functions below go straight on after `raise`, so they depend on it to throw.
constexpr TransferFailure fileExists{"lumo.CFileSystemManager.CopyFile.Error.FileExists",
                                     L"Error copying file '%SRC%' to '%DEST%'. The file already exists."};
constexpr TransferFailure folderExists{"lumo.CFileSystemManager.MoveFolderFailed.FolderExists",
                                       L"Error moving folder '%SRC%' to '%DEST%'. The folder already exists."};
constexpr TransferFailure folderNotCreated{"lumo.CFileSystemManager.MoveFolderFailed.CreateFolder",
                                           L"Error moving folder '%SRC%' to '%DEST%'. Could not create the folder."};
constexpr TransferFailure folderNotMoved{"lumo.CFileSystemManager.MoveFolderFailed",
                                         L"Error moving folder '%SRC%' to '%DEST%'."};

/// A cancelled copy returns like a finished one. This tells them apart.
class CCancelWitness final : public CObject, public virtual ICopyProgressListener {
public:
    explicit CCancelWitness(ICopyProgressListener& listener) : listener(&listener) {}

    bool onCopyProgress(int64_t copied, int64_t total) override
    {
        return note(listener->onCopyProgress(copied, total));
    }

    bool onFileCopyProgress(const String& name, int64_t copied, int64_t total) override
    {
        return note(listener->onFileCopyProgress(name, copied, total));
    }

    bool hasSeenCancel() const { return cancelled; }

private:
    // The flag only ever goes up: answers of true, false, true leave it set. The answer itself
    // passes unchanged, so the copy stops just as it would without the witness.
    bool note(bool goOn)
    {
        cancelled |= !goOn;
        return goOn;
    }

    const P<ICopyProgressListener> listener;
    bool cancelled = false;
};

/// Where an entry of `source` belongs in `destination`. Null when its name would lead anywhere else.
P<IURI> findCounterpart(const IURI& entry, const IURI& source, const IURI& destination)
{
    // Works on a clone, since the next steps change the URI in place.
    P<IURI> target = entry.clone();
    target->makeRelative(source);
    if (target->isRelative())
        target->makeAbsolute(destination);
    else // A "shellid" folder lists "file" URIs.
        target = createEntryURI(destination, entry.isFolder() ? entry.getName() + L"/" : entry.getName());

    const String name = target->getName();
    String forbidden;
    // Only disks are held to the Windows rules for names. Here ".." or a name with a forbidden
    // character gives null, which ends the move instead of writing elsewhere.
    const bool isValid = !isDiskURI(destination) || (!isDotName(name) && getPathes()->checkFileName(name, forbidden));
    return isValid && holds(destination, *target) && !isSameItem(destination, *target) ? target : nullptr;
}

} // namespace

void CFileSystemManager::copyFile(const IURI& source, const IURI& destination, bool overwrite,
                                  ICopyProgressListener* listener)
{
    requireFileForms(source, destination);
    // Held until the copy ends, so that no other copy through this manager comes between the
    // checks and the writing.
    const MutexLock lock{mutex};
    // Writing a file over itself could destroy the only copy of its content, so even `overwrite`
    // does not allow it.
    if (overwrite && isSameItem(source, destination) && isFile(destination))
        fileExists.raise(source, destination);

    // Only `CMethodNotImplementedError` leads on to the streams, as does a destination that no
    // file system accepts. Any other error ends the copy, since trying again in another way could
    // hide it.
    if (const P<IFileSystem> fileSystem = find(destination, Order::newestFirst)) {
        try {
            return fileSystem->copyFile(source, destination, overwrite, listener);
        } catch (const CMethodNotImplementedError&) {
        }
    }
    // The file system above received `overwrite` and judged it itself. The streams know no such
    // flag, so it is settled here.
    if (!overwrite && isFile(destination))
        fileExists.raise(source, destination);
    copyThroughStreams(source, destination, listener);
}

void CFileSystemManager::copyThroughStreams(const IURI& source, const IURI& destination,
                                            ICopyProgressListener* listener)
{
    // The source first: opening the destination empties it.
    const P<IInStream> input = openInStream(source, ShareKind::read);
    // Must come before the output is opened, because `createAlways` would empty the old file.
    Replacement replacement{destination, Replacement::Purpose::copyFile};
    const P<IOutStream> output = openOutStream(destination, ShareKind::none, CreationKind::createAlways, false);

    // False means that the listener cancelled. The partial file is then deleted for good and the
    // replacement stays uncommitted.
    const bool isComplete = copyStream(*input, *output, listener, defaultCopyBufferSize);
    // Both are closed before the outcome is settled: the output shares with nobody, which would
    // hinder the deletion of its file. An error from closing also leaves before the commit.
    input->close();
    output->close();
    if (isComplete)
        replacement.commit();
    else
        deleteFile(destination, false);
}

bool CFileSystemManager::moveFile(const IURI& source, const IURI& destination, bool overwrite,
                                  ICopyProgressListener* listener)
{
    // Without a listener nothing can cancel, so no witness is needed.
    const P<CCancelWitness> witness = listener ? makeObject<CCancelWitness>(*listener) : nullptr;
    copyFile(source, destination, overwrite, witness.get());
    // The source goes last and only if all tests pass. `isFile` alone would not do, since a
    // cancelled copy may leave an older destination standing. False can also mean that the copy
    // succeeded but the source could not be deleted.
    return !(witness && witness->hasSeenCancel()) && isFile(destination) && deleteFile(source, true);
}

bool CFileSystemManager::moveFileSimple(const IURI& source, const IURI& destination, bool overwrite)
{
    return moveFile(source, destination, overwrite, nullptr);
}

bool CFileSystemManager::moveFolder(const IURI& source, const IURI& destination, bool overwrite)
{
    // Raises on any failure, so the deletion below is not reached with a partial copy. No lock
    // spans the move: `copyFile` locks for each file, and other copies may run between two of
    // them.
    copyFolderTree(source, destination, overwrite);
    return isFolder(destination) && deleteFolder(source, true);
}

// Neither folder may hold the other. Copying "C:/a/" into "C:/a/b/" would feed on its own output,
// and replacing "C:/a/" by "C:/a/b/" would put the source aside with the old destination.
void CFileSystemManager::copyFolderTree(const IURI& source, const IURI& destination, bool overwrite)
{
    if (!source.isFolder() || !destination.isFolder())
        throw CInvalidArgError();
    // On the lower levels `overwrite` is false, so this also stops two source folders, such as
    // "Abc" and "abc", from merging where the destination ignores case.
    if (!overwrite && isFolder(destination))
        folderExists.raise(source, destination);
    // On every level, since a link inside the source may lead to the destination.
    if (!isFolder(source) || holds(source, destination) || holds(destination, source))
        folderNotMoved.raise(source, destination);
    // Opened before the destination is touched, so that a source that cannot be listed costs
    // nothing.
    const P<IFileObjectCursor> entries = getFolderCursor(source, nullString);

    // The old destination goes only once the new one is complete. One that cannot be set aside, as a device's folder
    // cannot, stays where it is and the move is refused.
    Replacement replacement{destination, Replacement::Purpose::copyFolder};
    if (isFolder(destination))
        folderExists.raise(source, destination);
    // The result is ignored, since false may just mean that the folder exists. The check that
    // follows decides.
    createFolder(destination, false);
    if (!isFolder(destination))
        folderNotCreated.raise(source, destination);

    while (entries->moveNext()) {
        if (!copyEntry(*entries, source, destination))
            folderNotMoved.raise(source, destination);
    }
    // `moveNext` returns false at the end and after a read error alike. Without this question a
    // half-read folder would count as copied, and `moveFolder` would delete its source.
    if (const auto* listing = dynamicCast<IFallibleCursor>(entries); listing && listing->hasFailed())
        folderNotMoved.raise(source, destination);
    replacement.commit();
}

// The destination folder is new. What stands in an entry's way is another entry, whose name the destination does not
// tell from this one's: so nothing is overwritten.
bool CFileSystemManager::copyEntry(const IFileObject& entry, const IURI& source, const IURI& destination)
{
    const P<IURI> from = entry.getURI();
    const P<IURI> to = findCounterpart(*from, source, destination);
    if (!to)
        return false;
    if (entry.isFolder()) {
        // Errors from below pass through with the subfolder's URIs. A file that fails only answers
        // false, so for "C:/a/b/f.txt" the error names "C:/a/b/".
        copyFolderTree(*from, *to, false);
        return true;
    }
    try {
        // There is no listener that could cancel, so a normal return means a finished copy.
        copyFile(*from, *to, false, nullptr);
        return true;
    } catch (const CError&) {
        return false;
    }
}

} // namespace lumo
