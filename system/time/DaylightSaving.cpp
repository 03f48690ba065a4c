#include "system/time/DaylightSaving.h"

#include "system/time/TimeConversion.h"

#include <tuple>

namespace lumo::win32 {
namespace {

constexpr int32_t daysPerWeek = 7;

bool isDayOfMonth(int32_t day, SYSTEMTIME month)
{
    month.wDay = static_cast<WORD>(day);
    const auto time = buildTime(month);
    // Wine takes 29 February of a common year for 1 March.
    return time && breakDownTime(*time)->wMonth == month.wMonth;
}

/// The rule's day in the moment's month; 0 for a rule that counts no occurrence.
int32_t findTransitionDay(const SYSTEMTIME& moment, const SYSTEMTIME& rule)
{
    // The moment's own day and weekday anchor the month. The five weeks keep the remainder from being negative.
    const int32_t first = (moment.wDay - 1 + rule.wDayOfWeek - moment.wDayOfWeek + 5 * daysPerWeek) % daysPerWeek + 1;

    int32_t day = 0;
    for (int32_t week = 0; week < rule.wDay && isDayOfMonth(first + week * daysPerWeek, moment); ++week)
        day = first + week * daysPerWeek;
    return day;
}

bool hasDaylightSaving(const TIME_ZONE_INFORMATION& zone)
{
    return zone.DaylightDate.wMonth != 0;
}

/// In the southern hemisphere the summer spans the new year.
bool isSummer(const TIME_ZONE_INFORMATION& zone, bool begun, bool ended)
{
    const bool northern = zone.DaylightDate.wMonth < zone.StandardDate.wMonth;
    return northern ? begun && !ended : begun || !ended;
}

/// UTC minus local time.
int64_t getBias(const TIME_ZONE_INFORMATION& zone, LONG seasonBias = 0)
{
    return (int64_t{zone.Bias} + seasonBias) * microsecondsPerMinute;
}

} // namespace

int32_t compareToTransitionRule(const SYSTEMTIME& moment, const SYSTEMTIME& rule)
{
    if (moment.wMonth != rule.wMonth)
        return moment.wMonth < rule.wMonth ? -1 : 1;

    const bool pastTheMinute = moment.wSecond != 0 || moment.wMilliseconds != 0;
    const auto order = std::tuple{int32_t{moment.wDay}, moment.wHour, moment.wMinute, pastTheMinute} <=>
                       std::tuple{findTransitionDay(moment, rule), rule.wHour, rule.wMinute, false};
    return (order > 0) - (order < 0);
}

int64_t utcToLocalByRule(int64_t time, const TIME_ZONE_INFORMATION& zone)
{
    if (!breakDownTime(time))
        return time;
    if (!hasDaylightSaving(zone))
        return time - getBias(zone);

    // Each transition is given in the time that holds before it.
    const int64_t standardTime = time - getBias(zone, zone.StandardBias);
    const int64_t daylightTime = time - getBias(zone, zone.DaylightBias);
    const auto standard = breakDownTime(standardTime);
    const auto daylight = breakDownTime(daylightTime);
    if (!standard || !daylight)
        return standardTime;

    const bool begun = daylight->wYear < standard->wYear || compareToTransitionRule(*standard, zone.DaylightDate) >= 0;
    const bool ended = daylight->wYear > standard->wYear || compareToTransitionRule(*daylight, zone.StandardDate) >= 0;
    return isSummer(zone, begun, ended) ? daylightTime : standardTime;
}

int64_t localToUTCByRule(int64_t time, const TIME_ZONE_INFORMATION& zone)
{
    const auto local = breakDownTime(time);
    if (!local)
        return time;
    if (!hasDaylightSaving(zone))
        return time + getBias(zone);

    const bool begun = compareToTransitionRule(*local, zone.DaylightDate) >= 0;
    const bool ended = compareToTransitionRule(*local, zone.StandardDate) >= 0;
    return time + getBias(zone, isSummer(zone, begun, ended) ? zone.DaylightBias : zone.StandardBias);
}

} // namespace lumo::win32
