#include "system/machine/CDisplayInformation.h"

#include <optional>

namespace lumo::win32 {

CDisplayInformation::CDisplayInformation(const DISPLAY_DEVICEW& device, const DisplayFunctions& functions)
    : deviceString(String(device.DeviceString).trim(L' '))
{
    const auto readMode = [&](DWORD index) -> std::optional<DEVMODEW> {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        if (functions.enumSettings(device.DeviceName, index, &mode) != TRUE)
            return std::nullopt;
        return mode;
    };

    for (DWORD index = 0; const auto mode = readMode(index); ++index)
        settings->add(makeObject<CDisplaySetting>(*mode));
    currentSetting = makeObject<CDisplaySetting>(readMode(ENUM_CURRENT_SETTINGS).value_or(DEVMODEW{}));
}

P<IArray> listDisplays(const DisplayFunctions& functions)
{
    P<IArray> displays = createArray();
    for (DWORD index = 0;; ++index) {
        DISPLAY_DEVICEW device{};
        device.cb = sizeof device;
        if (functions.enumDevices(nullptr, index, &device, EDD_GET_DEVICE_INTERFACE_NAME) != TRUE)
            return displays;
        if (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP)
            displays->add(makeObject<CDisplayInformation>(device, functions));
    }
}

} // namespace lumo::win32
