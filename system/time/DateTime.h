#pragma once

#include <cstdint>

namespace lumo {

/// A moment as the calendar and the clock show it.
struct DateTime {
    int32_t year = 0;
    int32_t month = 0; ///< 1 to 12.
    int32_t day = 0;   ///< 1 to 31.
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
    int32_t microsecond = 0;    ///< Below the millisecond: 0 to 999.
    int32_t dayOfWeek = 0;      ///< 0 is Sunday.
    int32_t offsetMinutes = 0;  ///< Local time minus UTC. Only `getLocalDateTime` fills it.
    int64_t standardOffset = 0; ///< Microseconds, without daylight saving. Filled when a time is broken down.
    int64_t zoneOffset = 0;     ///< The microseconds that were added to UTC, daylight saving included. Likewise.

    bool operator==(const DateTime&) const = default;
};

} // namespace lumo
