#include "filesystem/volumes/CDeviceManager.h"
#include "filesystem/volumes/CFileSystemVolume.h"
#include "tests/support/FakeCall.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

namespace lumo::win32 {
namespace {

using support::FakeCall;

/// Two volumes on a disk behind a controller. A device's instance is its index, and its id that index as a digit.
class DeviceTree : public testing::Test {
protected:
    static constexpr DEVINST noParent = 99;

    struct Device {
        DEVINST parent;
        std::wstring interfacePath = {};
        std::map<DWORD, std::wstring> properties = {};
    };

    DeviceTree() { tree = this; }
    ~DeviceTree() override { EXPECT_EQ(openSets, 0); }

    static BOOL tooSmall()
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }

    static DeviceFunctions functions()
    {
        DeviceFunctions table;
        table.getClassDevs = FakeCall{[](auto...) { return &++tree->openSets; }};
        table.destroyDeviceInfoList = FakeCall{[](HDEVINFO) -> BOOL { return tree->openSets--; }};
        table.enumDeviceInterfaces =
            FakeCall{[](auto, auto, auto, DWORD index, SP_DEVICE_INTERFACE_DATA* found) -> BOOL {
                found->Reserved = index;
                return found->cbSize == sizeof *found && index < tree->devices.size();
            }};
        table.getDeviceInterfaceDetail =
            FakeCall{[](auto, auto* found, auto* detail, DWORD size, DWORD* needed, SP_DEVINFO_DATA* device) -> BOOL {
                const std::wstring& path = tree->devices[found->Reserved].interfacePath;
                if (size == 0) {
                    *needed = static_cast<DWORD>(sizeof(DWORD) + (path.size() + 1) * sizeof(wchar_t));
                    return tooSmall();
                }
                std::memcpy(reinterpret_cast<uint8_t*>(detail) + sizeof(DWORD), path.c_str(), size - sizeof(DWORD));
                device->DevInst = static_cast<DEVINST>(found->Reserved);
                return detail->cbSize == sizeof *detail && device->cbSize == sizeof *device;
            }};
        table.openDeviceInfo = FakeCall{[](auto, PCWSTR id, auto, auto, SP_DEVINFO_DATA* device) -> BOOL {
            device->DevInst = id[0] - L'0';
            return device->cbSize == sizeof *device;
        }};
        table.getDeviceRegistryProperty = FakeCall{[](auto, SP_DEVINFO_DATA* device, DWORD property, DWORD* type,
                                                      BYTE* buffer, DWORD size, DWORD* needed) -> BOOL {
            const std::wstring& text = tree->devices[device->DevInst].properties[property];
            *type = tree->propertyType;
            *needed = static_cast<DWORD>(text.size() * sizeof(wchar_t)); // No terminator.
            if (size < *needed)
                return tooSmall();
            std::copy_n(reinterpret_cast<const BYTE*>(text.data()), *needed, buffer);
            return TRUE;
        }};
        table.getParent = FakeCall{[](DEVINST* parent, DEVINST child, auto) {
            *parent = tree->devices[child].parent;
            return *parent == noParent ? CR_NO_SUCH_DEVNODE : CR_SUCCESS;
        }};
        table.getDeviceIdSize = FakeCall{[](ULONG* length, auto, auto) {
            *length = 1;
            return CR_SUCCESS;
        }};
        table.getDeviceId = FakeCall{[](DEVINST instance, wchar_t* id, ULONG capacity, auto) {
            id[0] = static_cast<wchar_t>(L'0' + instance);
            return capacity >= 2 ? CR_SUCCESS : CR_BUFFER_SMALL;
        }};
        table.getChild = table.getSibling = FakeCall{[](auto...) { return CR_FAILURE; }};
        return table;
    }

    /// Of the volume at this root, in a world where every mount point is its own volume name.
    static String locationOf(const wchar_t* root, DeviceFunctions table = functions())
    {
        VolumeFunctions volumes;
        volumes.getVolumeNameForVolumeMountPoint =
            FakeCall{[](LPCWSTR path, LPWSTR name, DWORD) -> BOOL { return std::wcscpy(name, path) != nullptr; }};
        return CFileSystemVolume{root, volumes}.getLocationInformation(
            CDeviceManager{volumeInterfaceClass, std::move(table)});
    }

    static inline DeviceTree* tree;
    int openSets = 0;
    DWORD propertyType = REG_SZ;
    std::vector<Device> devices{
        {noParent, L"", {{SPDRP_LOCATION_INFORMATION, L"Port_#0002.Hub_#0001"}}},
        {0, L"", {{SPDRP_CLASS, L"DISKDRIVE"}}},
        {noParent, L"orphan"},
        {1, L"music"},
    };
    Device& controller = devices[0];
    Device& disk = devices[1];
};

TEST_F(DeviceTree, LocatesAVolumeByTheDeviceAboveItsDisk)
{
    EXPECT_EQ(locationOf(L"music\\"), L"Port_#0002.Hub_#0001");
    EXPECT_EQ(locationOf(L"orphan\\"), L"");
    EXPECT_EQ(locationOf(L"elsewhere\\"), L"");
}

TEST_F(DeviceTree, GivesNoLocationOfThreeCharactersOrLess)
{
    controller.properties[SPDRP_LOCATION_INFORMATION] = L"0001";
    EXPECT_EQ(locationOf(L"music\\"), L"0001");
    controller.properties[SPDRP_LOCATION_INFORMATION] = L"001";
    EXPECT_EQ(locationOf(L"music\\"), L"");
}

TEST_F(DeviceTree, GivesNoLocationUnlessTheParentIsADiskWithAParent)
{
    disk.parent = noParent;
    EXPECT_EQ(locationOf(L"music\\"), L"");
    disk = {0, L"", {{SPDRP_CLASS, L"CDROM"}}};
    EXPECT_EQ(locationOf(L"music\\"), L"");
}

TEST_F(DeviceTree, ReadsOnlyTextProperties)
{
    propertyType = REG_MULTI_SZ;
    SP_DEVINFO_DATA device{};
    device.DevInst = 1;
    EXPECT_TRUE(CDeviceManager(volumeInterfaceClass, functions()).getDeviceProperty(device, SPDRP_CLASS).isNull());
}

TEST_F(DeviceTree, IsOutOfReachWhenAFunctionIsMissing)
{
    DeviceFunctions table = functions();
    table.getParent = nullptr;
    EXPECT_EQ(locationOf(L"music\\", std::move(table)), L"");
}

TEST(DeviceManager, SearchesTheRealTreeAndUnloadsItsLibraries)
{
    const HMODULE before = GetModuleHandleW(L"cfgmgr32.dll");
    EXPECT_TRUE(DeviceFunctions::load().isComplete());

    SP_DEVINFO_DATA device;
    EXPECT_FALSE(CDeviceManager{volumeInterfaceClass}.findDeviceInterface(device, LR"(\\?\Volume{none}\)"));
    EXPECT_FALSE(CFileSystemVolume{L"C:\\"}.getLocationInformation().isNull());
    EXPECT_EQ(GetModuleHandleW(L"cfgmgr32.dll"), before);
}

} // namespace
} // namespace lumo::win32
