#pragma once

#include "foundation/win32/FileTime.h"

#include <cstdint>
#include <optional>

// Between Windows' times and the library's, which count from 1900-01-01. No conversion changes the time zone.
namespace lumo::win32 {

constexpr int64_t microsecondsPerMillisecond = 1000;
constexpr int64_t microsecondsPerMinute = 60'000'000;
constexpr int64_t ticksPerMicrosecond = 10;
constexpr uint64_t ticksFrom1601To1900 = 94'354'848'000'000'000;

/// Truncated toward zero.
constexpr int64_t fileTimeToMicroseconds(const FILETIME& time)
{
    return static_cast<int64_t>(toTicks(time) - ticksFrom1601To1900) / ticksPerMicrosecond;
}

constexpr int64_t fileTimeToMilliseconds(const FILETIME& time)
{
    return fileTimeToMicroseconds(time) / microsecondsPerMillisecond;
}

/// Wraps around for a time that no FILETIME holds.
constexpr FILETIME microsecondsToFileTime(int64_t time)
{
    const uint64_t ticks = static_cast<uint64_t>(time) * ticksPerMicrosecond + ticksFrom1601To1900;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

/// Rounded down to the millisecond. Nothing for a time outside Windows' calendar.
std::optional<SYSTEMTIME> breakDownTime(int64_t time);

/// Nothing when a field is out of range. The day of the week is not looked at.
std::optional<int64_t> buildTime(const SYSTEMTIME& fields);

} // namespace lumo::win32
