#include "system/machine/CNetworkAdapterInformation.h"

#include "foundation/containers/IArray.h"
#include "foundation/errors/Errors.h"
#include "foundation/object/Cast.h"
#include "foundation/text/format/NumberConversion.h"
#include "io/stores/IValueStoreManager.h"
#include "io/uri/CURI.h"

#include <memory>
#include <new>
#include <utility>

namespace lumo::win32 {
namespace {

/// NCF_PHYSICAL, among a driver's characteristics.
constexpr int32_t physicalFlag = 4;

String textOr(const wchar_t* text, const String& fallback)
{
    return text && *text ? String(text) : fallback;
}

P<IValueStore> findDriverKey(IValueStore& classKey, const String& adapterName)
{
    for (const P<IConstEnum> names = classKey.enumSubStoreNames(); names->hasMore();) {
        P<IValueStore> driver = classKey.getSubStore(checkedDynamicCast<IString>(names->nextConst()), OpenMode::read);
        if (driver && driver->getString(L"NetCfgInstanceId"_s, {})->equalsIgnoreCase(adapterName))
            return driver;
    }
    return nullptr;
}

P<IEnum> describeAdapters(const IP_ADAPTER_ADDRESSES* record)
{
    const P<IValueStore> classKey = openAdapterClassKey();
    const P<IArray> adapters = createArray();
    for (; record; record = record->Next) {
        if (record->IfType == IF_TYPE_ETHERNET_CSMACD || record->IfType == IF_TYPE_IEEE80211)
            adapters->add(makeObject<CNetworkAdapterInformation>(*record, classKey.get()));
    }
    return getArrayEnum(adapters);
}

} // namespace

P<IValueStore> openAdapterClassKey()
{
    try {
        const CURI uri{L"registry:HKEY_LOCAL_MACHINE/SYSTEM/CurrentControlSet/Control/Class/"
                       L"{4D36E972-E325-11CE-BFC1-08002BE10318}"_s};
        return getValueStoreManager()->openValueStore(uri, OpenMode::read);
    } catch (const CException&) {
        return nullptr;
    }
}

CNetworkAdapterInformation::CNetworkAdapterInformation(const IP_ADAPTER_ADDRESSES& record, IValueStore* classKey)
    : description(textOr(record.Description, record.AdapterName)),
      friendlyName(textOr(record.FriendlyName, record.AdapterName)),
      dnsSuffix(record.DnsSuffix),
      dhcpEnabled(record.Flags & IP_ADAPTER_DHCP_ENABLED),
      macAddress(record.PhysicalAddressLength == 0
                     ? makeObject<CMacAddress>()
                     : makeMacAddressFromBytes(std::span{record.PhysicalAddress}.first<CMacAddress::size>()))
{
    if (classKey)
        readDriverFacts(*classKey, record.AdapterName);
}

void CNetworkAdapterInformation::readDriverFacts(IValueStore& classKey, const String& adapterName)
{
    try {
        if (const P<IValueStore> driver = findDriverKey(classKey, adapterName)) {
            physical = driver->getInt(L"Characteristics"_s, -1) & physicalFlag;
            busType = driver->hasValue(L"BusType"_s) ? parseInt32(driver->getString(L"BusType"_s, L"-1"_s)) : 0;
        }
    } catch (const CException&) {
        // The adapter is there all the same. What has not been read stays unknown.
    }
}

int32_t CNetworkAdapterInformation::compareTo(const IBase* other) const
{
    const auto* adapter = dynamicCast<IWin32NetworkAdapterInformation>(other);
    if (!adapter)
        return 1;

    const std::pair ours{physical, busType};
    const std::pair theirs{adapter->isPhysical(), adapter->getBusType()};
    return (ours < theirs) - (ours > theirs);
}

P<IEnum> listNetworkAdapters(decltype(GetAdaptersAddresses)* getAdapters)
{
    // An adapter may arrive between the call that tells the size and the call that uses it.
    constexpr int32_t attempts = 4;
    ULONG size = 15000;
    for (int32_t attempt = 0; attempt < attempts; ++attempt) {
        const std::unique_ptr<std::byte[]> buffer{new (std::nothrow) std::byte[size]};
        if (!buffer)
            throw COutOfmemoryException(L"Not enought memory for 'IP_ADAPTER_ADDRESSES'"_s, size);

        auto* records = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.get());
        const ULONG result = getAdapters(AF_UNSPEC, GAA_FLAG_INCLUDE_PREFIX, nullptr, records, &size);
        if (result == ERROR_SUCCESS)
            return describeAdapters(records);
        if (result != ERROR_BUFFER_OVERFLOW)
            break;
    }
    return createEmptyEnum();
}

} // namespace lumo::win32
