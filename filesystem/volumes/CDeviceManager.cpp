#include "filesystem/volumes/CDeviceManager.h"

#include "foundation/text/StringConversion.h"
#include "foundation/win32/Library.h"

#include <string>
#include <utility>
#include <vector>

namespace lumo::win32 {
namespace {

template <class Record>
Record makeSizedRecord()
{
    Record record{};
    record.cbSize = sizeof record;
    return record;
}

} // namespace

DeviceFunctions DeviceFunctions::load()
{
    DeviceFunctions found;

    found.setupLibrary = loadSystemLibrary(L"setupapi.dll");
    const HMODULE setup = found.setupLibrary.get();
    bindFunction(found.getClassDevs, setup, "SetupDiGetClassDevsW");
    bindFunction(found.destroyDeviceInfoList, setup, "SetupDiDestroyDeviceInfoList");
    bindFunction(found.enumDeviceInterfaces, setup, "SetupDiEnumDeviceInterfaces");
    bindFunction(found.getDeviceInterfaceDetail, setup, "SetupDiGetDeviceInterfaceDetailW");
    bindFunction(found.openDeviceInfo, setup, "SetupDiOpenDeviceInfoW");
    bindFunction(found.getDeviceRegistryProperty, setup, "SetupDiGetDeviceRegistryPropertyW");

    found.configurationLibrary = loadSystemLibrary(L"cfgmgr32.dll");
    const HMODULE configuration = found.configurationLibrary.get();
    bindFunction(found.getParent, configuration, "CM_Get_Parent");
    bindFunction(found.getDeviceIdSize, configuration, "CM_Get_Device_ID_Size");
    bindFunction(found.getDeviceId, configuration, "CM_Get_Device_IDW");
    bindFunction(found.getChild, configuration, "CM_Get_Child");
    bindFunction(found.getSibling, configuration, "CM_Get_Sibling");
    return found;
}

bool DeviceFunctions::isComplete() const
{
    return getClassDevs && destroyDeviceInfoList && enumDeviceInterfaces && getDeviceInterfaceDetail &&
           openDeviceInfo && getDeviceRegistryProperty && getParent && getDeviceIdSize && getDeviceId && getChild &&
           getSibling;
}

CDeviceManager::CDeviceManager(const GUID& interfaceClass, DeviceFunctions loaded) : functions(std::move(loaded))
{
    if (functions.isComplete())
        devices = functions.getClassDevs(&interfaceClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
}

CDeviceManager::~CDeviceManager()
{
    if (isOpen())
        functions.destroyDeviceInfoList(devices);
}

bool CDeviceManager::findDeviceInterface(SP_DEVINFO_DATA& device, const String& volumeName,
                                         const CVolumeManager& volumes) const
{
    if (!isOpen())
        return false;

    for (DWORD index = 0;; ++index) {
        auto deviceInterface = makeSizedRecord<SP_DEVICE_INTERFACE_DATA>();
        if (!functions.enumDeviceInterfaces(devices, nullptr, &volumeInterfaceClass, index, &deviceInterface))
            return false;

        String path;
        SP_DEVINFO_DATA candidate;
        if (!getInterfaceDevicePath(path, candidate, deviceInterface) || path.isEmpty())
            continue;
        if (const String name = volumes.getVolumeNameForMountPoint(path); !name.isNull() && name == volumeName) {
            device = candidate;
            return true;
        }
    }
}

bool CDeviceManager::getInterfaceDevicePath(String& path, SP_DEVINFO_DATA& device,
                                            SP_DEVICE_INTERFACE_DATA deviceInterface) const
{
    path = nullString;
    device = makeSizedRecord<SP_DEVINFO_DATA>();

    DWORD needed = 0;
    if (!isOpen() || functions.getDeviceInterfaceDetail(devices, &deviceInterface, nullptr, 0, &needed, nullptr) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;

    using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_W;
    std::vector<Detail> detail(needed / sizeof(Detail) + 1); // The path runs on past the end of the first record.
    detail.front().cbSize = sizeof(Detail);
    if (!functions.getDeviceInterfaceDetail(devices, &deviceInterface, detail.data(), needed, nullptr, &device))
        return false;
    path = detail.front().DevicePath;
    return true;
}

bool CDeviceManager::getParent(SP_DEVINFO_DATA& parent, const SP_DEVINFO_DATA& child) const
{
    DEVINST instance = 0;
    return isOpen() && functions.getParent(&instance, child.DevInst, 0) == CR_SUCCESS && openDevice(parent, instance);
}

bool CDeviceManager::openDevice(SP_DEVINFO_DATA& device, DEVINST instance) const
{
    device = makeSizedRecord<SP_DEVINFO_DATA>();

    ULONG length = 0;
    if (!isOpen() || functions.getDeviceIdSize(&length, instance, 0) != CR_SUCCESS)
        return false;
    std::wstring id(length + 1, L'\0');
    return functions.getDeviceId(instance, id.data(), length + 1, 0) == CR_SUCCESS &&
           functions.openDeviceInfo(devices, id.c_str(), nullptr, 0, &device);
}

bool CDeviceManager::getDeviceRegistryProperty(IMemoryBlock& value, DWORD& type, SP_DEVINFO_DATA device,
                                               DWORD property) const
{
    type = REG_NONE;
    if (!isOpen())
        return false;

    DWORD needed = 0;
    if (!functions.getDeviceRegistryProperty(devices, &device, property, &type, nullptr, 0, &needed) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return false;
    value.setSize(static_cast<int32_t>(needed));
    return functions.getDeviceRegistryProperty(devices, &device, property, &type, value.getData(), needed, &needed);
}

String CDeviceManager::getDeviceProperty(const SP_DEVINFO_DATA& device, DWORD property) const
{
    const P<IMemoryBlock> value = createMemoryBlock(0);
    DWORD type = REG_NONE;
    if (!getDeviceRegistryProperty(*value, type, device, property) || type != REG_SZ)
        return nullString;

    // The registry does not promise a terminator.
    return makeWCharStringFromUTF16(value->getConstData(), value->getSize());
}

} // namespace lumo::win32
