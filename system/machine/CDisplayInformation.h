#pragma once

#include "foundation/object/CObject.h"
#include "system/machine/IDisplayInformation.h"

#include <windows.h>

namespace lumo::win32 {

struct DisplayFunctions {
    decltype(EnumDisplayDevicesW)* enumDevices = EnumDisplayDevicesW;
    decltype(EnumDisplaySettingsW)* enumSettings = EnumDisplaySettingsW;
};

class CDisplaySetting final : public CObject, public virtual IDisplaySetting {
public:
    explicit CDisplaySetting(const DEVMODEW& mode) : mode(mode) {}

    int32_t getWidth() const override { return static_cast<int32_t>(mode.dmPelsWidth); }
    int32_t getHeight() const override { return static_cast<int32_t>(mode.dmPelsHeight); }
    int32_t getFrequency() const override { return static_cast<int32_t>(mode.dmDisplayFrequency); }
    int32_t getBitsPerPixel() const override { return static_cast<int32_t>(mode.dmBitsPerPel); }
    int32_t getX() const override { return mode.dmPosition.x; }
    int32_t getY() const override { return mode.dmPosition.y; }
    int32_t getLogPixels() const override { return mode.dmLogPixels; }

private:
    DEVMODEW mode;
};

class CDisplayInformation final : public CObject, public virtual IDisplayInformation {
public:
    explicit CDisplayInformation(const DISPLAY_DEVICEW& device, const DisplayFunctions& functions = {});

    String getDeviceString() const override { return deviceString; }
    P<IDisplaySetting> getCurrentSetting() const override { return currentSetting; }
    P<IArray> getSettings() const override { return settings; }

private:
    String deviceString;
    P<IDisplaySetting> currentSetting;
    P<IArray> settings = createArray();
};

/// An `IDisplayInformation` for every device that is attached to the desktop.
P<IArray> listDisplays(const DisplayFunctions& functions = {});

} // namespace lumo::win32
