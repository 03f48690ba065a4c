#pragma once

#include "system/ISystem.h"

#include <windows.h>

namespace lumo::win32 {

class IWin32SystemMessageHandler : public virtual IBase {
public:
    /// True when the message is dealt with, and is to be neither translated nor dispatched.
    virtual bool handleMessage(MSG& message) = 0;
};

/// The system object's services that only Windows has. Cast `getSystem()` to reach them.
class IWin32System : public virtual ISystem {
public:
    // A DLL's version has the major number in the high 16 bits and the minor in the low.

    /// 0 when the DLL does not load or does not tell.
    virtual uint32_t getDllVersion(const String& fileName) const = 0;
    /// These three count as 4.0 then.
    virtual uint32_t getShell32Version() const = 0;
    virtual uint32_t getShlwapiVersion() const = 0;
    virtual uint32_t getComctl32Version() const = 0;
    virtual bool isShell32VersionAtLeast(uint32_t major, uint32_t minor) const = 0;
    virtual bool isShlwapiVersionAtLeast(uint32_t major, uint32_t minor) const = 0;
    virtual bool isComctl32VersionAtLeast(uint32_t major, uint32_t minor) const = 0;

    // The version of Windows

    virtual bool isWindowsNT() const = 0;
    virtual bool isWindows2000Or98OrLater() const = 0;
    virtual bool isWindows2000OrMEOrLater() const = 0;
    virtual bool isWindows2000OrLater() const = 0;
    virtual bool isWindowsXPOr2003() const = 0;
    virtual bool isWindowsXPOrLater() const = 0;
    virtual bool isWindowsVistaOrLater() const = 0;
    virtual bool isWindows7OrLater() const = 0;
    virtual bool isWindows8OrLater() const = 0;
};

} // namespace lumo::win32
