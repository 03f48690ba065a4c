#pragma once

#include "foundation/containers/IEnum.h"
#include "foundation/io/IURI.h"
#include "foundation/text/String.h"

namespace lumo {

/// A drive, a mounted partition, a removable medium or a mapped share. Every operation asks the system anew.
class IFileSystemVolume : public virtual IBase {
public:
    /// The text by which the file system finds this volume again. Raises `CFileNotFoundError` when its root is gone.
    virtual String getId() const = 0;

    virtual String getLabel() const = 0;

    /// The "file" URIs of the folders where the volume is mounted.
    virtual P<IConstEnum> getMountPointURIs() const = 0;

    /// In bytes, whoever may use them.
    virtual int64_t getFreeSpace() const = 0;

    /// Where the disk that holds the volume is plugged in; empty when the system does not tell.
    virtual String getLocationInformation() const = 0;

    /// Of the disk that holds the URI's drive, whichever volume is asked; the null string for a URI without a drive.
    virtual String getSerialNumber(const IURI& uri) const = 0;
};

namespace win32 {

class IWin32FileSystemVolume : public virtual IFileSystemVolume {
public:
    /// The free bytes that the calling user may use.
    virtual int64_t getAvailableSpace() const = 0;

    // These answer for the URI's drive, whichever volume is asked: false or 0 for a URI that has none.

    /// Raises `CError` when the drive's device cannot be queried.
    virtual bool isRemovable(const IURI& uri) const = 0;
    /// Also true for every URI with a host.
    virtual bool isRemote(const IURI& uri) const = 0;
    virtual bool isCDROM(const IURI& uri) const = 0;
    /// A value of `GetDriveTypeW`.
    virtual int32_t getDriveType(const IURI& uri) const = 0;
};

} // namespace win32
} // namespace lumo
