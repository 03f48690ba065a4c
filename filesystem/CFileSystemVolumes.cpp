/*
 * Answers questions about Windows volumes and turns device broadcasts into calls to volume
 * listeners. Volume ids are the names from Windows behind a fixed prefix, which `getVolumeIds`
 * adds and `canHandleVolumeId` looks for. The first listener brings the message window into being;
 * `onMessage` then picks the drive roots out of each volume message and hands them to
 * `notifyVolumeListeners`. The mutex guards the window and the listeners, but is released around
 * each call to a listener.
 */
#include "filesystem/CFileSystem.h"

#include "filesystem/FileURI.h"
#include "filesystem/volumes/CFileSystemVolume.h"
#include "foundation/containers/IArray.h"
#include "foundation/containers/ListenerWalks.h"
#include "foundation/errors/URIErrors.h"
#include "foundation/sync/MutexUnlock.h"
#include "foundation/text/StringConversion.h"
#include "io/uri/IPathes.h"

#include <dbt.h>

namespace lumo::win32 {
namespace {

/// The share or the drive that the path begins with, for when Windows names no volume.
String guessRoot(std::wstring_view path)
{
    if (path.starts_with(LR"(\\)")) {
        // In "\\srv\share\dir" the search from 2 finds the backslash at 5 and the next at 11,
        // which leaves "\\srv\share". If either is missing, the whole path is kept.
        const size_t serverEnd = path.find(L'\\', 2);
        path = path.substr(0, serverEnd == path.npos ? path.npos : path.find(L'\\', serverEnd + 1));
    } else if (path.size() > 1 && path[1] == L':') {
        path = path.substr(0, 2);
    } else {
        // A path with neither a server nor a drive has no root to guess.
        throw CURITypeNotSupportedError();
    }
    return CVolumeManager::ensureTrailingBackslash(makeWCharString(path));
}

} // namespace

bool CFileSystem::canHandleVolumeId(const String& id) const
{
    return id.startsWith(volumeIdPrefix);
}

P<IFileSystemVolume> CFileSystem::getVolumeForURI(const IURI& uri) const
{
    const String path = uriToPath(*makeFileURI(uri), false);
    const String root = volumeManager.getVolumePathName(path);
    // The volume is built from a root path here, but from a prefixed id in `getVolume`.
    return makeObject<CFileSystemVolume>(root.isEmpty() ? guessRoot(WideText(path).view()) : root, functions.volumes);
}

P<IFileSystemVolume> CFileSystem::getVolume(const String& id) const
{
    // Tests the form of the id alone; whether such a volume exists is not asked here.
    if (!canHandleVolumeId(id))
        throw CInvalidVolumeIDError(id);
    return makeObject<CFileSystemVolume>(id, functions.volumes);
}

P<IConstEnum> CFileSystem::getVolumeIds(const String& scheme) const
{
    // A "shellid" scheme gets an empty list, although `getVolumeForURI` accepts such URIs.
    if (!scheme.isNull() && scheme != L"file")
        return createEmptyEnum();

    const P<IConstArray> ids = createConstArray();
    const P<IConstEnum> names =
        volumeManager.hasVolumeMountPoints() ? volumeManager.getVolumeNames() : CVolumeManager::getLogicalDrives();
    // If Windows gives no enumeration, the result is empty rather than an error.
    while (names && names->hasMore())
        ids->add((volumeIdPrefix + String{checkedDynamicCast<IString>(names->nextConst())}).get());
    return getArrayEnum(ids);
}

int64_t CFileSystem::getAvailableSpace(const IURI& uri) const
{
    return checkedDynamicCast<IWin32FileSystemVolume>(getVolumeForURI(uri))->getAvailableSpace();
}

void CFileSystem::addVolumeListener(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    // Comes before the registration, so that a window that cannot be made leaves no listener
    // behind.
    listenForDevices();
    volumeListeners.addFrail(&listener);
}

void CFileSystem::addVolumeListenerRef(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    listenForDevices();
    volumeListeners.add(&listener);
}

void CFileSystem::removeVolumeListener(IFileSystemVolumeListener& listener)
{
    const MutexLock lock{mutex};
    // The window stays even after the last listener has gone, ready for the next one.
    volumeListeners.remove(&listener);
}

// The caller must hold the mutex, or two first listeners could each make a window.
void CFileSystem::listenForDevices()
{
    if (messageWindow)
        return;
    // Device changes are broadcast, and only top-level windows hear broadcasts. So only a listener makes one.
    messageWindow = makeMessageWindow(topLevel);
    messageWindow->addListener(*this);
}

void CFileSystem::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_DEVICECHANGE || (wParam != DBT_DEVICEARRIVAL && wParam != DBT_DEVICEREMOVECOMPLETE))
        return;
    // Each device message begins with this header. Only its type tells whether the longer volume
    // structure may be read.
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(lParam);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_VOLUME)
        return;

    const P<CFileSystem> keptAlive = this; // A listener may drop the last reference.
    // Bit 0 stands for drive A, so a mask of 0x14, with bits 2 and 4 set, reports "C:\" and then
    // "E:\".
    DWORD drives = reinterpret_cast<const DEV_BROADCAST_VOLUME*>(header)->dbcv_unitmask;
    for (wchar_t root[] = LR"(A:\)"; root[0] <= L'Z'; ++root[0], drives >>= 1) {
        if (drives & 1)
            notifyVolumeListeners(root, wParam == DBT_DEVICEARRIVAL);
    }
}

bool CFileSystem::notifyVolumeListeners(const String& rootPath, bool arrived)
{
    if (rootPath.isEmpty())
        return false;
    const P<IURI> root = pathToURI(rootPath);
    const MutexLock lock{mutex};
    // The mutex is held between the calls but not during them. Listeners may thus be added or
    // removed meanwhile, and the walk has to cope with that.
    forEachNewestFirst(volumeListeners, [&](IFileSystemVolumeListener& listener) {
        // The manager takes its own mutex to pass this on, and holds that one when it subscribes here.
        const MutexUnlock unlock{mutex};
        if (arrived)
            listener.volumeArrived(*this, *root);
        else
            listener.volumeRemoved(*this, *root);
    });
    return true;
}

} // namespace lumo::win32
