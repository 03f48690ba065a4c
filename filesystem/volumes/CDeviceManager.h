#pragma once

#include "filesystem/volumes/CVolumeManager.h"
#include "foundation/memory/IMemoryBlock.h"
#include "foundation/win32/UniqueHandle.h"

#include <cfgmgr32.h>
#include <setupapi.h>

namespace lumo::win32 {

/// GUID_DEVINTERFACE_VOLUME
constexpr GUID volumeInterfaceClass{0x53F5630D, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}};

/// The functions of the device tree, and the libraries that they live in. Those that are missing are null.
struct DeviceFunctions {
    decltype(SetupDiGetClassDevsW)* getClassDevs = nullptr;
    decltype(SetupDiDestroyDeviceInfoList)* destroyDeviceInfoList = nullptr;
    decltype(SetupDiEnumDeviceInterfaces)* enumDeviceInterfaces = nullptr;
    decltype(SetupDiGetDeviceInterfaceDetailW)* getDeviceInterfaceDetail = nullptr;
    decltype(SetupDiOpenDeviceInfoW)* openDeviceInfo = nullptr;
    decltype(SetupDiGetDeviceRegistryPropertyW)* getDeviceRegistryProperty = nullptr;

    decltype(CM_Get_Parent)* getParent = nullptr;
    decltype(CM_Get_Device_ID_Size)* getDeviceIdSize = nullptr;
    decltype(CM_Get_Device_IDW)* getDeviceId = nullptr;
    decltype(CM_Get_Child)* getChild = nullptr;
    decltype(CM_Get_Sibling)* getSibling = nullptr;

    ModuleHandle setupLibrary;
    ModuleHandle configurationLibrary;

    static DeviceFunctions load();
    bool isComplete() const;
};

/// The present devices that expose one class of interface, and the way from them up the device tree. Made for one
/// query on one thread. Whatever fails, a missing library included, answers false or the null string.
class CDeviceManager final : public CObject {
public:
    explicit CDeviceManager(const GUID& interfaceClass, DeviceFunctions functions = DeviceFunctions::load());
    ~CDeviceManager() override;

    /// Finds the device of the volume with this GUID path. It looks among `volumeInterfaceClass` only.
    bool findDeviceInterface(SP_DEVINFO_DATA& device, const String& volumeName,
                             const CVolumeManager& volumes = CVolumeManager{}) const;

    bool getInterfaceDevicePath(String& path, SP_DEVINFO_DATA& device, SP_DEVICE_INTERFACE_DATA deviceInterface) const;
    bool getParent(SP_DEVINFO_DATA& parent, const SP_DEVINFO_DATA& child) const;
    bool openDevice(SP_DEVINFO_DATA& device, DEVINST instance) const;

    /// `property` is an SPDRP_ code, and `type` receives a REG_ code.
    bool getDeviceRegistryProperty(IMemoryBlock& value, DWORD& type, SP_DEVINFO_DATA device, DWORD property) const;

    /// The null string unless the property is a REG_SZ.
    String getDeviceProperty(const SP_DEVINFO_DATA& device, DWORD property) const;

private:
    bool isOpen() const { return devices != INVALID_HANDLE_VALUE; }

    DeviceFunctions functions;
    HDEVINFO devices = INVALID_HANDLE_VALUE;
};

} // namespace lumo::win32
