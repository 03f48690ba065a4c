#pragma once

#include "foundation/containers/IArray.h"
#include "foundation/text/String.h"

namespace lumo {

/// One mode of a display.
class IDisplaySetting : public virtual IBase {
public:
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual int32_t getFrequency() const = 0;
    virtual int32_t getBitsPerPixel() const = 0;

    // The display's place on the desktop.

    virtual int32_t getX() const = 0;
    virtual int32_t getY() const = 0;

    /// Pixels per logical inch.
    virtual int32_t getLogPixels() const = 0;
};

/// A display device as it was when this object was made.
class IDisplayInformation : public virtual IBase {
public:
    virtual String getDeviceString() const = 0;

    /// Never null: a mode that cannot be read is all zeros.
    virtual P<IDisplaySetting> getCurrentSetting() const = 0;

    /// An `IDisplaySetting` for every mode that the device offers.
    virtual P<IArray> getSettings() const = 0;
};

} // namespace lumo
