/*
 * Presents several file systems as one, by handing each request to the first in its list that can
 * handle the URI or volume id, or by joining the answers of all of them. The manager is itself a
 * volume listener of these file systems while it has listeners of its own, and passes their events
 * on under its own name. `mutex` is held during most requests and while listeners are told,
 * whereas `listMutex` covers just the list. Where both are needed, `mutex` is taken first.
 */
#include "filesystem/CFileSystemManager.h"

#include "filesystem/CFileSystem.h"
#include "filesystem/transfer/Transfer.h"
#include "foundation/containers/IArray.h"
#include "foundation/containers/ListenerWalks.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/object/CGlobalObjFactory.h"
#include "system/time/CFileTimes.h"
#include "system/time/TimeConversion.h"

#include <algorithm>

namespace lumo {

CFileSystemManager::~CFileSystemManager()
{
    // A file system that outlives the manager would go on calling it.
    if (listeners.getCount() > 0) {
        for (const P<IFileSystem>& fileSystem : fileSystems)
            fileSystem->removeVolumeListener(*this);
    }
}

// The list

void CFileSystemManager::addFileSystem(const P<IFileSystem>& fileSystem)
{
    const MutexLock lock{mutex};
    {
        // Held for the change alone and released before the file system is called.
        const MutexLock listLock{listMutex};
        fileSystems.push_back(fileSystem);
    }
    // The manager already has listeners, so subscribeForFirstListener will not run for them again;
    // a file system that joins now must be subscribed here.
    if (listeners.getCount() > 0)
        fileSystem->addVolumeListener(*this);
}

void CFileSystemManager::removeFileSystem(const P<IFileSystem>& fileSystem)
{
    const MutexLock lock{mutex};
    {
        const MutexLock listLock{listMutex};
        const auto entry = std::find(fileSystems.begin(), fileSystems.end(), fileSystem);
        // A file system that is not in the list is left alone, without a call to it.
        if (entry == fileSystems.end())
            return;
        fileSystems.erase(entry);
    }
    // Called even if the manager has no listeners and so never subscribed; a file system must
    // accept the removal of a listener that it does not know.
    fileSystem->removeVolumeListener(*this);
}

// Returns a copy, so callers can walk it without holding `listMutex`, and a file system added or
// removed meanwhile does not disturb the walk.
std::vector<P<IFileSystem>> CFileSystemManager::list(Order order) const
{
    const MutexLock lock{listMutex};
    return order == Order::oldestFirst ? fileSystems : std::vector(fileSystems.rbegin(), fileSystems.rend());
}

// The order decides who wins when several file systems handle the same URI: if A was added before
// B, newestFirst picks B and oldestFirst picks A. Null means that none does.
P<IFileSystem> CFileSystemManager::find(const IURI& uri, Order order) const
{
    for (const P<IFileSystem>& fileSystem : list(order)) {
        if (fileSystem->canHandle(uri))
            return fileSystem;
    }
    return nullptr;
}

// For requests that have no sensible answer without a file system; find() serves those that have
// one.
P<IFileSystem> CFileSystemManager::require(const IURI& uri, Order order) const
{
    P<IFileSystem> fileSystem = find(uri, order);
    if (!fileSystem)
        throw CURITypeNotSupportedError(&uri);
    return fileSystem;
}

P<IFileSystem> CFileSystemManager::findByVolumeId(const String& id) const
{
    for (const P<IFileSystem>& fileSystem : list(Order::newestFirst)) {
        if (fileSystem->canHandleVolumeId(id))
            return fileSystem;
    }
    return nullptr;
}

// Joins the results in the order in which the file systems were added. A null enumeration is
// skipped, and duplicates stay.
P<IConstEnum> CFileSystemManager::gather(const std::function<P<IConstEnum>(const IFileSystem&)>& enumerate) const
{
    const MutexLock lock{mutex};
    const P<IConstArray> all = createConstArray();
    for (const P<IFileSystem>& fileSystem : list(Order::oldestFirst)) {
        if (const P<IConstEnum> elements = enumerate(*fileSystem))
            all->addEnum(*elements);
    }
    return getArrayEnum(all);
}

// Volume listeners

void CFileSystemManager::addVolumeListener(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    listeners.addFrail(&listener);
    subscribeForFirstListener();
}

void CFileSystemManager::addVolumeListenerRef(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    listeners.add(&listener);
    subscribeForFirstListener();
}

// Runs after the listener was added and with `mutex` held, so a count of 1 means that this one is
// the first. Later listeners share the existing subscription; subscribing again for each could
// deliver an event more than once.
void CFileSystemManager::subscribeForFirstListener()
{
    if (listeners.getCount() != 1)
        return;
    for (const P<IFileSystem>& fileSystem : list(Order::newestFirst))
        fileSystem->addVolumeListener(*this);
}

void CFileSystemManager::removeVolumeListener(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    listeners.remove(&listener);
    // The subscription ends with the last listener. Removing an unknown listener while there are
    // none also gets past this test, and merely repeats the removals.
    if (listeners.getCount() > 0)
        return;
    for (const P<IFileSystem>& fileSystem : list(Order::newestFirst))
        fileSystem->removeVolumeListener(*this);
}

void CFileSystemManager::volumeArrived(IFileSystem&, const IURI& root)
{
    const MutexLock lock{mutex};
    // The listener gets the manager as the source of the event and not the file system that
    // reported it, because the manager is what it subscribed to.
    forEachNewestFirst(listeners, [&](IFileSystemVolumeListener& listener) { listener.volumeArrived(*this, root); });
}

void CFileSystemManager::volumeRemoved(IFileSystem&, const IURI& root)
{
    const MutexLock lock{mutex};
    forEachNewestFirst(listeners, [&](IFileSystemVolumeListener& listener) { listener.volumeRemoved(*this, root); });
}

// Forwarding

bool CFileSystemManager::canHandle(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return static_cast<bool>(find(uri, Order::newestFirst));
}

bool CFileSystemManager::canHandleVolumeId(const String& id) const
{
    const MutexLock lock{mutex};
    return static_cast<bool>(findByVolumeId(id));
}

P<IFileSystemVolume> CFileSystemManager::getVolumeForURI(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return require(uri, Order::newestFirst)->getVolumeForURI(uri);
}

P<IFileSystemVolume> CFileSystemManager::getVolume(const String& id) const
{
    const MutexLock lock{mutex};
    const P<IFileSystem> fileSystem = findByVolumeId(id);
    // An id has no URI that require() could test, so the missing handler is reported here with an
    // error of its own.
    if (!fileSystem)
        throw CInvalidVolumeIDError(id);
    return fileSystem->getVolume(id);
}

P<IConstEnum> CFileSystemManager::getVolumeIds(const String& scheme) const
{
    return gather([&](const IFileSystem& fileSystem) { return fileSystem.getVolumeIds(scheme); });
}

int64_t CFileSystemManager::getAvailableSpace(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return require(uri, Order::newestFirst)->getAvailableSpace(uri);
}

P<IConstEnum> CFileSystemManager::getRootURIs() const
{
    return gather(&IFileSystem::getRootURIs);
}

P<IConstEnum> CFileSystemManager::getAncestorURIs(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return require(uri, Order::newestFirst)->getAncestorURIs(uri);
}

P<IFileObjectCursor> CFileSystemManager::getFolderCursor(const IURI& folder, const String& pattern) const
{
    const MutexLock lock{mutex};
    return require(folder, Order::newestFirst)->getFolderCursor(folder, pattern);
}

P<IFileObjectCursor> CFileSystemManager::getShellFolderCursor(const IURI& folder) const
{
    const MutexLock lock{mutex};
    return require(folder, Order::newestFirst)->getShellFolderCursor(folder);
}

bool CFileSystemManager::isVirtual(const IURI& uri) const
{
    // Takes only `listMutex`, through list(), and therefore does not wait for a long request that
    // holds `mutex`.
    return require(uri, Order::oldestFirst)->isVirtual(uri);
}

P<IFileObject> CFileSystemManager::getFileObject(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return require(uri, Order::newestFirst)->getFileObject(uri);
}

P<IFileInformation> CFileSystemManager::getFileInformation(const IURI& uri) const
{
    const MutexLock lock{mutex};
    return require(uri, Order::oldestFirst)->getFileInformation(uri);
}

bool CFileSystemManager::deleteFile(const IURI& uri, bool undoable)
{
    return deleteItem(&IFileSystem::deleteFile, uri, undoable);
}

bool CFileSystemManager::deleteEmptyFolder(const IURI& uri, bool undoable)
{
    return deleteItem(&IFileSystem::deleteEmptyFolder, uri, undoable);
}

bool CFileSystemManager::deleteFolder(const IURI& uri, bool undoable)
{
    return deleteItem(&IFileSystem::deleteFolder, uri, undoable);
}

// Serves the three deletions, which differ only in the member they call. If no file system handles
// the URI the answer is false, as for an item that is not there, whereas createFolder throws.
bool CFileSystemManager::deleteItem(bool (IFileSystem::*operation)(const IURI&, bool), const IURI& uri, bool undoable)
{
    const MutexLock lock{mutex};
    const P<IFileSystem> fileSystem = find(uri, Order::oldestFirst);
    return fileSystem && ((*fileSystem).*operation)(uri, undoable);
}

bool CFileSystemManager::createFolder(const IURI& uri, bool errorIfExists)
{
    const MutexLock lock{mutex};
    return require(uri, Order::oldestFirst)->createFolder(uri, errorIfExists);
}

// Questions about one item

P<IFileObject> CFileSystemManager::findFileObject(const IURI& uri) const
{
    // Turns a CError into null, so that the questions below can choose between an exception of
    // their own and a plain false. Other exceptions pass through.
    try {
        return getFileObject(uri);
    } catch (const CError&) {
        return nullptr;
    }
}

int64_t CFileSystemManager::getFileSize(const IURI& uri) const
{
    // The form of the URI is tested first, so one that cannot name a file costs no lookup and ends
    // in the same error as a missing file.
    const P<IFileObject> file = isFileForm(uri) ? findFileObject(uri) : nullptr;
    if (!file || file->isFolder())
        throw CFileNotFoundError(uri);
    return file->getSize();
}

P<IFileTimes> CFileSystemManager::getFileTimes(const IURI& uri) const
{
    const P<IFileObject> file = isFileForm(uri) ? findFileObject(uri) : nullptr;
    if (!file)
        throw CFileNotFoundError(uri);
    using win32::microsecondsPerMillisecond;
    // The file object counts in microseconds and CFileTimes is given milliseconds: 1,500,000
    // becomes 1,500. Unlike getFileSize, this method does not refuse an item that turns out to be
    // a folder.
    return makeObject<CFileTimes>(file->getCreationTime() / microsecondsPerMillisecond,
                                  file->getLastAccessTime() / microsecondsPerMillisecond,
                                  file->getLastWriteTime() / microsecondsPerMillisecond);
}

bool CFileSystemManager::isFile(const IURI& uri) const
{
    const P<IFileObject> item = isFileForm(uri) ? findFileObject(uri) : nullptr;
    // Both must agree: the URI has the form of a file, and the item found is one.
    return item && item->isFile();
}

bool CFileSystemManager::isFolder(const IURI& uri) const
{
    // A URI without a folder's form gives false at once, even if a folder of that name exists.
    const P<IFileObject> item = uri.isFolder() ? findFileObject(uri) : nullptr;
    return item && item->isFolder();
}

P<IFileSystemManager> createFileSystemManagerSingleton()
{
    P<IFileSystemManager> manager = makeObject<CFileSystemManager>();
    // The Windows file system is the first in the list, so any added later is asked before it in
    // newestFirst requests and after it in oldestFirst ones.
    manager->addFileSystem(win32::createFileSystem());
    return manager;
}

const P<IFileSystemManager>& getFileSystemManager()
{
    return getService<IFileSystemManager, createFileSystemManagerSingleton>();
}

} // namespace lumo
