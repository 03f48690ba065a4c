#include "system/machine/CNetworkAdapterInformation.h"

#include "foundation/containers/IArray.h"
#include "foundation/object/Cast.h"
#include "io/stores/IValueStoreManager.h"
#include "io/uri/CURI.h"
#include "system/ISystem.h"
#include "system/machine/CHardwareId.h"
#include "tests/support/Errors.h"
#include "tests/support/FakeCall.h"
#include "tests/support/PrintString.h"
#include "tests/support/ScratchKey.h"
#include "tests/system/machine/ExampleProcessor.h"

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

using support::FakeCall;

IP_ADAPTER_ADDRESSES recordOf(const char* name, std::initializer_list<uint8_t> address = {})
{
    IP_ADAPTER_ADDRESSES record{};
    record.AdapterName = const_cast<char*>(name);
    record.PhysicalAddressLength = static_cast<ULONG>(address.size());
    std::ranges::copy(address, record.PhysicalAddress);
    return record;
}

/// Adapters whose drivers are registered in a scratch key.
class NetworkAdapter : public testing::Test {
protected:
    P<IValueStore> addDriver(const char* adapterName)
    {
        P<IValueStore> driver = classKey->getSubStore(formatString(L"%04d", driverCount++), OpenMode::readWrite);
        driver->setString(L"NetCfgInstanceId", adapterName);
        return driver;
    }

    P<CNetworkAdapterInformation> addAdapter(const char* name, int32_t characteristics, const wchar_t* busType,
                                             std::initializer_list<uint8_t> address = {})
    {
        const P<IValueStore> driver = addDriver(name);
        driver->setInt(L"Characteristics", characteristics);
        driver->setString(L"BusType", busType);
        return makeObject<CNetworkAdapterInformation>(recordOf(name, address), classKey.get());
    }

    const support::ScratchKey key;
    const P<IValueStore> classKey = getValueStoreManager()->openValueStore(CURI{key.uriText()}, OpenMode::readWrite);
    int driverCount = 0;
};

TEST_F(NetworkAdapter, IsDescribedByItsRecordOrElseByItsName)
{
    IP_ADAPTER_ADDRESSES record = recordOf("{AB}", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0xFF, 0xFF});
    record.Description = const_cast<wchar_t*>(L"Card");
    record.FriendlyName = const_cast<wchar_t*>(L"Office");
    record.DnsSuffix = const_cast<wchar_t*>(L"lan");
    record.Flags = IP_ADAPTER_DHCP_ENABLED;
    const CNetworkAdapterInformation full{record};
    EXPECT_EQ((std::array{full.getDescription(), full.getFriendlyName(), full.getDnsSuffix()}),
              (std::array<String, 3>{L"Card", L"Office", L"lan"}));
    EXPECT_EQ(full.getMacAddress()->toString(), L"00-1A-2B-3C-4D-5E");
    EXPECT_TRUE(full.isDhcpEnabled());

    record.Description = record.FriendlyName = const_cast<wchar_t*>(L"");
    record.PhysicalAddressLength = 0;
    record.Flags = ~record.Flags;
    const CNetworkAdapterInformation bare{record, nullptr};
    EXPECT_EQ(bare.getDescription(), L"{AB}");
    EXPECT_EQ(bare.getFriendlyName(), L"{AB}");
    EXPECT_EQ(bare.getMacAddress()->toString(), L"00-00-00-00-00-00");
    EXPECT_FALSE(bare.isDhcpEnabled());
}

TEST_F(NetworkAdapter, TakesItsKindAndBusFromItsDriversKey)
{
    addDriver("{BARE}");
    const std::tuple<P<CNetworkAdapterInformation>, bool, int32_t> cases[] = {
        {addAdapter("{card}", 0x84, L"5"), true, 5},
        {addAdapter("{tunnel}", 0x81, L"15"), false, 15},
        {addAdapter("{odd}", 4, L"PCI"), true, -1},
        {makeObject<CNetworkAdapterInformation>(recordOf("{bare}"), classKey.get()), true, 0},
        {makeObject<CNetworkAdapterInformation>(recordOf("{unlisted}"), classKey.get()), false, -1},
    };
    for (const auto& [adapter, physical, busType] : cases) {
        SCOPED_TRACE(testing::PrintToString(adapter->getDescription()));
        EXPECT_EQ(adapter->isPhysical(), physical);
        EXPECT_EQ(adapter->isVirtual(), !physical);
        EXPECT_EQ(adapter->getBusType(), busType);
    }
}

TEST_F(NetworkAdapter, SortsPhysicalOnesFirstAndThenByFallingBusType)
{
    const std::array inOrder{addAdapter("a", 4, L"15"), addAdapter("b", 4, L"5"), addAdapter("c", 1, L"20")};
    for (size_t a = 0; a < inOrder.size(); ++a) {
        for (size_t b = 0; b < inOrder.size(); ++b)
            EXPECT_EQ(inOrder[a]->compareTo(inOrder[b].get()), a < b ? -1 : a > b) << a << " with " << b;
    }
    EXPECT_EQ(inOrder[0]->compareTo(classKey.get()), 1);
}

TEST_F(NetworkAdapter, TheFirstTwoInOrderMakeTheHardwareId)
{
    const CProcessorInformation cpu = support::ExampleProcessor{}.describe();
    const P<IArray> adapters = createArray();
    const auto id = [&] { return makeHardwareId(*adapters->getEnum(), cpu)->toString(); };
    EXPECT_EQ(id(), CHardwareId(CMacAddress{}, CMacAddress{}, cpu).toString());

    adapters->add(addAdapter("card", 4, L"5", {0xF0, 0xDE, 0xF1, 0, 0, 1}));
    EXPECT_EQ(id(), CHardwareId(CMacAddress{L"F0DEF1000001"}, CMacAddress{}, cpu).toString());

    // Callers store identifiers. This one was computed outside the library, and must never change.
    adapters->add(addAdapter("tunnel", 1, L"20", {9, 9, 9, 9, 9, 9}));
    adapters->add(addAdapter("stick", 4, L"15", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
    EXPECT_EQ(id(), L"LFBIJ-BA51V-FJ13Z-JTLS4");
}

TEST(NetworkAdapters, AreAskedForFourTimesAtMostAndFilteredByType)
{
    static int overflowsLeft;
    const FakeCall getAdapters{[](ULONG, ULONG, void*, IP_ADAPTER_ADDRESSES* records, ULONG* size) -> ULONG {
        if (overflowsLeft-- > 0) {
            *size += 10000;
            return ERROR_BUFFER_OVERFLOW;
        }
        std::memset(records, 0, *size);
        const std::pair<const char*, IFTYPE> chain[] = {{"wireless", 71}, {"loopback", 24}, {"wired", 6}};
        for (const auto& [name, type] : chain) {
            *records = recordOf(name);
            records->IfType = type;
            records->Next = type == 6 ? nullptr : records + 1;
            ++records;
        }
        return ERROR_SUCCESS;
    }};

    overflowsLeft = 3;
    std::vector<String> names;
    for (const P<IBase>& adapter : takeRest(*listNetworkAdapters(getAdapters)))
        names.push_back(checkedDynamicCast<INetworkAdapterInformation>(adapter)->getDescription());
    EXPECT_EQ(names, (std::vector<String>{L"wireless", L"wired"}));

    overflowsLeft = 4;
    EXPECT_FALSE(listNetworkAdapters(getAdapters)->hasMore());
    EXPECT_FALSE(listNetworkAdapters(FakeCall{[](auto...) { return ERROR_NO_DATA; }})->hasMore());
}

TEST(MacAddress, IsParsedInThreeSpellings)
{
    for (const wchar_t* text : {L"00:1a:2b:3c:4d:fe", L"00-1A-2B-3C-4D-FE", L"001A2b3C4DFE"})
        EXPECT_EQ(makeMacAddressFromText(text)->toString(), L"00-1A-2B-3C-4D-FE");

    for (const String text : {L"", L"00-1A-2B", L"00.1A.2B.3C.4D.5E", L"00-1A-2B:3C-4D-5E", L"0-01A-2B-3C-4D-5E",
                              L"00-1A-2B-3C-4D-5G", L"001A2B3C4Dx5"}) {
        EXPECT_EQ(support::descriptionOf<CException>([&] { makeMacAddressFromText(text); }),
                  L"Could not parse mac address '" + text + L"'");
    }
}

TEST(HardwareId, PadsItsHashesAndAppendsACheckNumber)
{
    EXPECT_EQ(CHardwareId({0, 0, 0}).toString(), L"00000-00000-00000-000100");
    EXPECT_EQ(CHardwareId({0x7FFFFFFF, 1, 36}).toString(), L"ZIK0Z-J0000-01000-010WF");
    EXPECT_EQ(hashIdentifierText(L""), 0u);
    EXPECT_EQ(hashIdentifierText(L"caf\u00E9"), 0x5BF65010u);
}

TEST(HardwareId, OfThisMachineComesFromItsAdaptersAndProcessor)
{
    const ISystem& system = *getSystem();
    EXPECT_EQ(system.getHardwareId()->toString(),
              makeHardwareId(*system.getNetworkAdapters(), CProcessorInformation{})->toString());
}

} // namespace
} // namespace lumo::win32
