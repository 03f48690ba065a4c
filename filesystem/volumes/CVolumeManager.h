#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/object/CObject.h"
#include "foundation/text/String.h"

#include <windows.h>

#include <span>

namespace lumo::win32 {

/// The volume functions that not every Windows has. Those that are missing are null.
struct VolumeFunctions {
    decltype(GetDiskFreeSpaceExW)* getDiskFreeSpaceEx = nullptr;
    decltype(GetVolumeNameForVolumeMountPointW)* getVolumeNameForVolumeMountPoint = nullptr;
    decltype(GetVolumePathNameW)* getVolumePathName = nullptr;
    decltype(GetVolumePathNamesForVolumeNameW)* getVolumePathNamesForVolumeName = nullptr;
    decltype(FindFirstVolumeW)* findFirstVolume = nullptr;
    decltype(FindNextVolumeW)* findNextVolume = nullptr;
    decltype(FindVolumeClose)* findVolumeClose = nullptr;

    static VolumeFunctions find();
};

/// What Windows knows of volumes and drives, by path. A volume's name is its GUID path, `\\?\Volume{...}\`.
/// Enumerators yield strings. Unless an operation says otherwise, it raises the error of a call that fails.
class CVolumeManager final : public CObject {
public:
    explicit CVolumeManager(const VolumeFunctions& functions = VolumeFunctions::find()) : functions(functions) {}

    bool hasVolumeMountPoints() const { return functions.getVolumeNameForVolumeMountPoint != nullptr; }

    /// The null string when there is none; if Windows was asked, `GetLastError` tells why.
    String getVolumeNameForMountPoint(const String& path) const;

    /// The root of the volume that holds the path, or the null string.
    String getVolumePathName(const String& path) const;

    /// Either result may be left out.
    void getDiskFreeSpace(const String& root, int64_t* availableBytes, int64_t* totalFreeBytes) const;

    /// Null when this Windows cannot list them.
    P<IConstEnum> getVolumeNames() const;

    /// The folders where the volume is mounted; null when this Windows cannot list them.
    P<IConstEnum> getVolumePathNames(const String& volumeName) const;

    static P<IConstEnum> getLogicalDrives();
    static String getVolumeLabel(const String& root);

    /// A final "/" becomes the backslash.
    static String ensureTrailingBackslash(const String& path);

    // These look only at the path's drive letter: its first character, after blanks and one "/".

    static int32_t getDriveType(const String& path);
    static bool isRemote(const String& path) { return getDriveType(path) == DRIVE_REMOTE; }
    static bool isCDROM(const String& path) { return getDriveType(path) == DRIVE_CDROM; }

    // So do these, which raise `CError` unless it is an upper-case letter whose device answers.

    /// Fills the buffer with a `STORAGE_DEVICE_DESCRIPTOR` and the texts that it refers to.
    static void getStorageProperties(const String& path, std::span<uint8_t> buffer);
    static bool isRemovable(const String& path);
    /// Empty when the disk reports none.
    static String getSerialNumber(const String& path);

    /// Some disks report their serial number in hexadecimal, with the bytes of each word swapped. Any other text
    /// stays as it is. The result has no blanks at its ends.
    static String decodeSerialNumber(const String& text);

private:
    VolumeFunctions functions;
};

} // namespace lumo::win32
