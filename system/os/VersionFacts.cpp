#include "system/os/VersionFacts.h"

#include "foundation/win32/Library.h"

namespace lumo::win32 {
namespace {

/// Old versions know only the plain record, which is the head of the extended one.
bool queryVersion(OSVERSIONINFOEXW& info)
{
    for (const DWORD size : {sizeof(OSVERSIONINFOEXW), sizeof(OSVERSIONINFOW)}) {
        info = {};
        info.dwOSVersionInfoSize = size;
        if (GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
            return true;
    }
    return false;
}

uint32_t queryArchitecture()
{
    const auto getNative = findKernelFunction<decltype(GetSystemInfo)>("GetNativeSystemInfo");
    SYSTEM_INFO info{};
    (getNative ? getNative : GetSystemInfo)(&info);
    return info.wProcessorArchitecture;
}

uint32_t queryProduct(uint32_t major, uint32_t minor)
{
    DWORD product = PRODUCT_UNDEFINED;
    if (const auto getProductInfo = findKernelFunction<decltype(GetProductInfo)>("GetProductInfo"))
        getProductInfo(major, minor, 0, 0, &product);
    return product;
}

} // namespace

VersionFacts VersionFacts::current()
{
    OSVERSIONINFOEXW info;
    if (!queryVersion(info))
        return {};

    return {.isKnown = true,
            .platformId = info.dwPlatformId,
            .major = info.dwMajorVersion,
            .minor = info.dwMinorVersion,
            .build = info.dwBuildNumber,
            .servicePack = info.szCSDVersion,
            .servicePackMajor = info.wServicePackMajor,
            .servicePackMinor = info.wServicePackMinor,
            .isWorkstation = info.wProductType == VER_NT_WORKSTATION,
            .suites = info.wSuiteMask,
            .product = queryProduct(info.dwMajorVersion, info.dwMinorVersion),
            .architecture = queryArchitecture(),
            .isServerR2 = GetSystemMetrics(SM_SERVERR2) != 0,
            .isVersion63 = verifyVersionEquals(6, 3, 0)};
}

SystemOSVersion toOSVersion(const VersionFacts& facts)
{
    return {.majorVersion = facts.major,
            .minorVersion = facts.isVersion63 ? 3 : facts.minor,
            .buildNumber = facts.build,
            .platformId = facts.platformId,
            .servicePackMajor = facts.servicePackMajor,
            .servicePackMinor = facts.servicePackMinor,
            .isNT = facts.platformId == VER_PLATFORM_WIN32_NT,
            .name = describeWindows(facts)};
}

bool verifyVersionEquals(uint32_t major, uint32_t minor, uint16_t servicePackMajor)
{
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof info;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    info.wServicePackMajor = servicePackMajor;

    DWORD fields = 0;
    ULONGLONG conditions = 0;
    for (const DWORD field : {VER_MAJORVERSION, VER_MINORVERSION, VER_SERVICEPACKMAJOR}) {
        fields |= field;
        conditions = VerSetConditionMask(conditions, field, VER_EQUAL);
    }
    return VerifyVersionInfoW(&info, fields, conditions);
}

bool isInRange(WindowsRange range, const WindowsVersion& version)
{
    const auto isNTFrom = [&](uint32_t major, uint32_t minor) {
        return version.isAtLeast(major, minor, noVersion, noVersion);
    };
    switch (range) {
    case WindowsRange::from2000Or98: return version.isAtLeast(5, 0, 4, 10);
    case WindowsRange::from2000OrME: return version.isAtLeast(5, 0, 4, 90);
    case WindowsRange::from2000: return isNTFrom(5, 0);
    case WindowsRange::xpOr2003: return version.is(5, 1);
    case WindowsRange::fromXP: return isNTFrom(5, 1);
    case WindowsRange::fromVista: return isNTFrom(6, 0);
    case WindowsRange::from7: return isNTFrom(6, 1);
    case WindowsRange::from8: return isNTFrom(6, 2);
    }
    return false;
}

} // namespace lumo::win32
