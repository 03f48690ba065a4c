#pragma once

#include "foundation/object/IComparable.h"
#include "system/machine/CMacAddress.h"

namespace lumo {

/// A wired or wireless network adapter as it was when this object was made.
class INetworkAdapterInformation : public virtual IBase {
public:
    // Where one of these two is missing, the adapter's internal name stands in.

    virtual String getDescription() const = 0;
    virtual String getFriendlyName() const = 0;

    virtual String getDnsSuffix() const = 0;
    /// Never null: all zeros for an adapter that has none.
    virtual P<CMacAddress> getMacAddress() const = 0;
    virtual bool isDhcpEnabled() const = 0;
};

namespace win32 {

/// Physical adapters sort before virtual ones, and within each kind larger bus types before smaller ones.
class IWin32NetworkAdapterInformation : public virtual INetworkAdapterInformation, public virtual IComparable {
public:
    /// False also for an adapter of which the registry knows nothing.
    virtual bool isPhysical() const = 0;
    virtual bool isVirtual() const = 0;

    /// An `INTERFACE_TYPE`: 0 when the driver names none, -1 when it cannot be read.
    virtual int32_t getBusType() const = 0;
};

} // namespace win32
} // namespace lumo
