#include "filesystem/volumes/CFileSystemVolume.h"

#include "filesystem/FileURI.h"
#include "filesystem/files/DiskQueries.h"
#include "filesystem/volumes/CDeviceManager.h"
#include "foundation/containers/IArray.h"
#include "foundation/errors/CException.h"
#include "foundation/errors/Win32Error.h"
#include "foundation/object/Cast.h"
#include "io/uri/IPathes.h"

namespace lumo::win32 {
namespace {

String toRoot(const String& idOrRoot)
{
    if (!idOrRoot.startsWith(volumeIdPrefix))
        return idOrRoot;
    return CVolumeManager::ensureTrailingBackslash(idOrRoot.substring(TextView{volumeIdPrefix}.getLength()));
}

String nextPath(IConstEnum& paths)
{
    return checkedDynamicCast<IString>(paths.nextConst());
}

/// The root of the drive that holds the URI's item, or the null string. Raises for a URI that names nothing on disk.
String getDrive(const IURI& uri)
{
    PC<IURI> top = makeFileURI(uri);
    while (top && !top->isEmpty() && !top->isRoot() && !top->isInRoot())
        top = top->getParentURI();
    if (!top || top->isEmpty() || top->isRoot())
        return nullString;

    const String path = uriToPath(*top, false);
    return path->getCharAtChecked(1) == L':' ? path : nullString;
}

String findDrive(const IURI& uri)
{
    try {
        return getDrive(uri);
    } catch (const CException&) {
        return nullString;
    }
}

} // namespace

CFileSystemVolume::CFileSystemVolume(const String& idOrRoot, const VolumeFunctions& functions)
    : root(toRoot(idOrRoot)), volumes(functions)
{}

String CFileSystemVolume::getId() const
{
    const String name = volumes.getVolumeNameForMountPoint(root);
    if (!name.isNull())
        return volumeIdPrefix + name;

    // Windows also says "path not found" of roots that exist but have no volume name, such as a mapped share's.
    if (volumes.hasVolumeMountPoints() && GetLastError() == ERROR_PATH_NOT_FOUND && !isDiskFolder(*pathToURI(root)))
        throwWin32Error(ERROR_PATH_NOT_FOUND);
    return volumeIdPrefix + root;
}

String CFileSystemVolume::getLabel() const
{
    return volumes.getVolumeLabel(root);
}

P<IConstEnum> CFileSystemVolume::getMountPointURIs() const
{
    const P<IConstArray> uris = createConstArray();
    for (const P<IConstEnum> paths = getMountPoints(); paths->hasMore();)
        uris->add(pathToURI(volumes.ensureTrailingBackslash(nextPath(*paths))));
    return getArrayEnum(uris);
}

P<IConstEnum> CFileSystemVolume::getMountPoints() const
{
    const String name = volumes.getVolumeNameForMountPoint(root);
    if (!name.isNull()) {
        if (P<IConstEnum> paths = volumes.getVolumePathNames(name))
            return paths;
    }

    // Windows cannot be asked, so only the drive letters can be found.
    const P<IConstArray> roots = createConstArray();
    for (const P<IConstEnum> drives = volumes.getLogicalDrives(); drives->hasMore();) {
        const String drive = nextPath(*drives);
        if (drive == root || (!name.isNull() && volumes.getVolumeNameForMountPoint(drive) == name))
            roots->add(drive.get());
    }
    return getArrayEnum(roots);
}

int64_t CFileSystemVolume::getFreeSpace() const
{
    int64_t bytes = 0;
    volumes.getDiskFreeSpace(root, nullptr, &bytes);
    return bytes;
}

int64_t CFileSystemVolume::getAvailableSpace() const
{
    int64_t bytes = 0;
    volumes.getDiskFreeSpace(root, &bytes, nullptr);
    return bytes;
}

String CFileSystemVolume::getLocationInformation() const
{
    return getLocationInformation(CDeviceManager{volumeInterfaceClass});
}

String CFileSystemVolume::getLocationInformation(const CDeviceManager& devices) const
{
    const String name = volumes.getVolumeNameForMountPoint(root);
    SP_DEVINFO_DATA volume, disk, controller;
    if (name.isNull() || !devices.findDeviceInterface(volume, name, volumes) || !devices.getParent(disk, volume) ||
        !devices.getDeviceProperty(disk, SPDRP_CLASS)->equalsIgnoreCase(L"DiskDrive") ||
        !devices.getParent(controller, disk))
        return {};

    // A shorter text is a bare port number or the like, which tells a user nothing.
    const String location = devices.getDeviceProperty(controller, SPDRP_LOCATION_INFORMATION);
    return location.getLength() > 3 ? location : String{};
}

String CFileSystemVolume::getSerialNumber(const IURI& uri) const
{
    const String drive = getDrive(uri);
    return drive.isNull() ? nullString : volumes.getSerialNumber(drive);
}

bool CFileSystemVolume::isRemovable(const IURI& uri) const
{
    const String drive = findDrive(uri);
    return !drive.isNull() && volumes.isRemovable(drive);
}

bool CFileSystemVolume::isRemote(const IURI& uri) const
{
    return !uri.getHost().isEmpty() || getDriveType(uri) == DRIVE_REMOTE;
}

bool CFileSystemVolume::isCDROM(const IURI& uri) const
{
    return getDriveType(uri) == DRIVE_CDROM;
}

int32_t CFileSystemVolume::getDriveType(const IURI& uri) const
{
    const String drive = findDrive(uri);
    return drive.isNull() ? DRIVE_UNKNOWN : volumes.getDriveType(drive);
}

} // namespace lumo::win32
