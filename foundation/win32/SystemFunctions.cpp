#include "foundation/win32/SystemFunctions.h"

#include <windows.h>

#include <utility>

namespace lumo::win32 {

WindowsVersion WindowsVersion::current()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExW(&info);
    return {info.dwPlatformId == VER_PLATFORM_WIN32_NT, info.dwMajorVersion, info.dwMinorVersion};
}

bool WindowsVersion::isAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t consumerMajor, uint32_t consumerMinor) const
{
    const auto wanted = isNT ? std::pair{ntMajor, ntMinor} : std::pair{consumerMajor, consumerMinor};
    return wanted.first != noVersion && wanted.second != noVersion && std::pair{major, minor} >= wanted;
}

bool WindowsVersion::is(uint32_t ntMajor, uint32_t ntMinor) const
{
    return major == ntMajor && isAtLeast(ntMajor, ntMinor, noVersion, noVersion);
}

bool isWindowsNT()
{
    return WindowsVersion::current().isNT;
}

bool isWindowsVersionAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t consumerMajor, uint32_t consumerMinor)
{
    return WindowsVersion::current().isAtLeast(ntMajor, ntMinor, consumerMajor, consumerMinor);
}

bool isWindowsVersion(uint32_t major, uint32_t minor)
{
    return WindowsVersion::current().is(major, minor);
}

void sleepOneMillisecond()
{
    Sleep(1);
}

wchar_t ansiCharToWide(char byte)
{
    wchar_t unit = 0;
    return MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &byte, 1, &unit, 1) == 1 ? unit : 0;
}

} // namespace lumo::win32
