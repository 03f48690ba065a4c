#pragma once

#include <windows.h>

#include <cstdint>

// A time zone's rules worked out by hand, for when Windows does not convert.
namespace lumo::win32 {

/// -1, 0 or 1 as the moment lies before, at or after that year's transition. The rule is in Windows' day-in-month
/// form: `wDay` counts the occurrences of `wDayOfWeek` in the month, and 5 is the last.
int32_t compareToTransitionRule(const SYSTEMTIME& moment, const SYSTEMTIME& rule);

// A time outside the calendar comes back unchanged.

int64_t utcToLocalByRule(int64_t time, const TIME_ZONE_INFORMATION& zone);
int64_t localToUTCByRule(int64_t time, const TIME_ZONE_INFORMATION& zone);

} // namespace lumo::win32
