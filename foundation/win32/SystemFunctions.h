#pragma once

#include <cstdint>

namespace lumo::win32 {

/// In a version test: the feature does not exist in that family of Windows.
constexpr uint32_t noVersion = 0xFFFFFFFF;

/// A version of Windows, and the tests that the functions below make on the running one.
struct WindowsVersion {
    bool isNT = false;
    uint32_t major = 0;
    uint32_t minor = 0;

    static WindowsVersion current();

    bool isAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t consumerMajor, uint32_t consumerMinor) const;
    bool is(uint32_t ntMajor, uint32_t ntMinor) const;
};

bool isWindowsNT();

/// Compares with the first pair on the NT family and with the second on the consumer family.
bool isWindowsVersionAtLeast(uint32_t ntMajor, uint32_t ntMinor, uint32_t consumerMajor = noVersion,
                             uint32_t consumerMinor = noVersion);

/// True on NT with exactly this major version and at least this minor version.
bool isWindowsVersion(uint32_t major, uint32_t minor);

void sleepOneMillisecond();

/// One byte of the ANSI code page as UTF-16; 0 when it does not convert on its own.
wchar_t ansiCharToWide(char byte);

} // namespace lumo::win32
