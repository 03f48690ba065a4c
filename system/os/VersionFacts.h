#pragma once

#include "foundation/win32/SystemFunctions.h"
#include "system/os/SystemRecords.h"

#include <windows.h>

namespace lumo::win32 {

/// All that Windows tells about its version and edition.
struct VersionFacts {
    static VersionFacts current();

    bool isKnown = false; ///< False when the version query failed.
    uint32_t platformId = 0;
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;
    String servicePack;
    uint32_t servicePackMajor = 0;
    uint32_t servicePackMinor = 0;
    bool isWorkstation = false;
    uint32_t suites = 0;       ///< VER_SUITE_ bits.
    uint32_t product = 0;      ///< A PRODUCT_ number.
    uint32_t architecture = 0; ///< The machine's PROCESSOR_ARCHITECTURE_ number, which need not be the process's.
    bool isServerR2 = false;
    bool isVersion63 = false; ///< Windows 8.1 calls itself 6.2 unless the program declares that it knows better.
};

/// "Microsoft Windows 7 Ultimate Edition Service Pack 1 (build 7601), 64-bit"
String describeWindows(const VersionFacts& facts);

SystemOSVersion toOSVersion(const VersionFacts& facts);

bool verifyVersionEquals(uint32_t major, uint32_t minor, uint16_t servicePackMajor);

enum class WindowsRange {
    from2000Or98,
    from2000OrME,
    from2000,
    xpOr2003,
    fromXP,
    fromVista,
    from7,
    from8,
};

bool isInRange(WindowsRange range, const WindowsVersion& version = WindowsVersion::current());

} // namespace lumo::win32
