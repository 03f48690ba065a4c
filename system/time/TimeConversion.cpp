/*
 * Converts between microsecond times and Windows' calendar fields by way of a FILETIME, with an
 * empty optional for failure.
 */
#include "system/time/TimeConversion.h"

namespace lumo::win32 {

std::optional<SYSTEMTIME> breakDownTime(int64_t time)
{
    constexpr int64_t earliest = fileTimeToMicroseconds({0, 0});
    constexpr int64_t latest = fileTimeToMicroseconds({MAXDWORD, MAXLONG});

    const FILETIME fileTime = microsecondsToFileTime(time);
    SYSTEMTIME fields;
    // Far outside these bounds, the wrapped FILETIME could pass for a valid one.
    if (time < earliest || time > latest || !FileTimeToSystemTime(&fileTime, &fields))
        return std::nullopt;
    return fields;
}

std::optional<int64_t> buildTime(const SYSTEMTIME& fields)
{
    FILETIME fileTime;
    if (!SystemTimeToFileTime(&fields, &fileTime))
        return std::nullopt;
    return fileTimeToMicroseconds(fileTime);
}

} // namespace lumo::win32
