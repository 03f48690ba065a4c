#pragma once

#include "io/stores/IValueStore.h"
#include "system/machine/INetworkAdapterInformation.h"

#include <winsock2.h>

#include <iphlpapi.h>

namespace lumo::win32 {

/// The registry key that has a sub-key for each adapter's driver; null when it cannot be opened.
P<IValueStore> openAdapterClassKey();

class CNetworkAdapterInformation final : public CObject, public virtual IWin32NetworkAdapterInformation {
public:
    explicit CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& record,
                                        IValueStore* classKey = openAdapterClassKey().get());

    String getDescription() const override { return description; }
    String getFriendlyName() const override { return friendlyName; }
    String getDnsSuffix() const override { return dnsSuffix; }
    P<CMacAddress> getMacAddress() const override { return macAddress; }
    bool isDhcpEnabled() const override { return dhcpEnabled; }

    bool isPhysical() const override { return physical; }
    bool isVirtual() const override { return !physical; }
    int32_t getBusType() const override { return busType; }

    int32_t compareTo(const IBase* other) const override;

private:
    void readDriverFacts(IValueStore& classKey, const String& adapterName);

    String description;
    String friendlyName;
    String dnsSuffix;
    int32_t busType = -1;
    bool physical = false;
    bool dhcpEnabled;
    P<CMacAddress> macAddress;
};

/// The Ethernet and wireless adapters in Windows' order; none when Windows cannot list them.
P<IEnum> listNetworkAdapters(decltype(GetAdaptersAddresses)* getAdapters = GetAdaptersAddresses);

} // namespace lumo::win32
