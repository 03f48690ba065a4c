#pragma once

#include "filesystem/volumes/CVolumeManager.h"
#include "filesystem/volumes/IFileSystemVolume.h"

namespace lumo::win32 {

class CDeviceManager;

/// A volume's id is this, followed by its GUID path or, where it has none, by its root.
constexpr const wchar_t* volumeIdPrefix = L"osfs:";

class CFileSystemVolume final : public CObject, public virtual IWin32FileSystemVolume {
public:
    /// From a volume id, or from a root that ends with its separator. The volume need not exist.
    explicit CFileSystemVolume(const String& idOrRoot, const VolumeFunctions& functions = VolumeFunctions::find());

    String getId() const override;
    String getLabel() const override;
    P<IConstEnum> getMountPointURIs() const override;
    int64_t getFreeSpace() const override;
    String getLocationInformation() const override;
    String getSerialNumber(const IURI& uri) const override;

    int64_t getAvailableSpace() const override;
    bool isRemovable(const IURI& uri) const override;
    bool isRemote(const IURI& uri) const override;
    bool isCDROM(const IURI& uri) const override;
    int32_t getDriveType(const IURI& uri) const override;

    /// The location as this device tree has it.
    String getLocationInformation(const CDeviceManager& devices) const;

private:
    P<IConstEnum> getMountPoints() const;

    String root;
    CVolumeManager volumes;
};

} // namespace lumo::win32
