#include "system/time/CTimeManager.h"

#include "foundation/object/CGlobalObjFactory.h"
#include "foundation/random/Clock.h"
#include "foundation/text/StringConversion.h"
#include "foundation/win32/Library.h"
#include "foundation/win32/QueryText.h"
#include "system/time/DaylightSaving.h"
#include "system/time/TimeConversion.h"

#include <objbase.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumo {
namespace win32 {
namespace {

/// To the second.
DateTime toDateTime(const SYSTEMTIME& fields)
{
    return {.year = fields.wYear,
            .month = fields.wMonth,
            .day = fields.wDay,
            .hour = fields.wHour,
            .minute = fields.wMinute,
            .second = fields.wSecond,
            .dayOfWeek = fields.wDayOfWeek};
}

SYSTEMTIME toSystemTime(const DateTime& record)
{
    // A field that does not fit must stay out of range, and not wrap into it.
    const auto narrow = [](int32_t field) -> WORD { return std::in_range<WORD>(field) ? field : MAXWORD; };
    SYSTEMTIME fields{};
    fields.wYear = narrow(record.year);
    fields.wMonth = narrow(record.month);
    fields.wDay = narrow(record.day);
    fields.wHour = narrow(record.hour);
    fields.wMinute = narrow(record.minute);
    fields.wSecond = narrow(record.second);
    fields.wMilliseconds = narrow(record.millisecond);
    return fields;
}

int64_t millisToTime(int64_t millis)
{
    constexpr int64_t limit = INT64_MAX / microsecondsPerMillisecond;
    return std::clamp(millis, -limit, limit) * microsecondsPerMillisecond;
}

/// From 0 to 999, before 1900 too.
int32_t getMicrosecond(int64_t time)
{
    return static_cast<int32_t>((time % microsecondsPerMillisecond + microsecondsPerMillisecond) %
                                microsecondsPerMillisecond);
}

/// A null zone is the current one.
DateTime convertRecord(TimeFunctions::ConvertZone* convert, const TIME_ZONE_INFORMATION* zone, const DateTime& record)
{
    const SYSTEMTIME from = toSystemTime(record);
    SYSTEMTIME to;
    return convert && convert(zone, &from, &to) ? toDateTime(to) : record;
}

std::optional<int64_t> convertTime(TimeFunctions::ConvertZone* convert, const TIME_ZONE_INFORMATION* zone, int64_t time)
{
    const auto from = breakDownTime(time);
    SYSTEMTIME to;
    return convert && from && convert(zone, &*from, &to) ? buildTime(to) : std::nullopt;
}

String formatInUserLocale(decltype(GetDateFormatW)* format, DWORD flags, int64_t time)
{
    const auto fields = breakDownTime(time);
    if (!fields)
        return {};

    const auto text = queryText([&](wchar_t* buffer, DWORD capacity) -> DWORD {
        if (const int size = format(LOCALE_USER_DEFAULT, flags, &*fields, nullptr, buffer, static_cast<int>(capacity)))
            return size - 1;
        return GetLastError() == ERROR_INSUFFICIENT_BUFFER ? capacity : 0;
    });
    return text ? makeWCharString(*text) : String{};
}

} // namespace

TimeFunctions TimeFunctions::find(const WindowsVersion& version)
{
    TimeFunctions functions;
    if (version.isAtLeast(5, 1, noVersion, noVersion))
        functions.localToUTC = findKernelFunction<ConvertZone>("TzSpecificLocalTimeToSystemTime");
    if (version.isNT)
        functions.utcToLocal = findKernelFunction<ConvertZone>("SystemTimeToTzSpecificLocalTime");
    if (version.isAtLeast(6, 0, noVersion, noVersion))
        functions.getZoneForYear = findKernelFunction<GetZoneForYear>("GetTimeZoneInformationForYear");
    return functions;
}

CTimeManager::CTimeManager(const TimeFunctions& platform) : platform(platform) {}

int64_t CTimeManager::getTimeMillis() const
{
    return getTime() / microsecondsPerMillisecond;
}

int64_t CTimeManager::getTime() const
{
    FILETIME now{};
    CoFileTimeNow(&now);
    return fileTimeToMicroseconds(now);
}

DateTime CTimeManager::getLocalDateTime() const
{
    SYSTEMTIME local, utc;
    platform.getLocalTime(&local);
    platform.getSystemTime(&utc);

    // Rounded, because the clock moves on between the two readings.
    const int64_t offset = buildTime(local).value_or(0) - buildTime(utc).value_or(0);
    DateTime record = toDateTime(local);
    record.offsetMinutes = std::lround(static_cast<double>(offset) / microsecondsPerMinute);
    return record;
}

DateTime CTimeManager::getUTCDateTime() const
{
    SYSTEMTIME utc;
    platform.getSystemTime(&utc);
    return toDateTime(utc);
}

DateTime CTimeManager::localToUTCDateTime(const DateTime& local) const
{
    return convertRecord(platform.localToUTC, nullptr, local);
}

DateTime CTimeManager::utcToLocalDateTime(const DateTime& utc) const
{
    TIME_ZONE_INFORMATION zone{};
    const bool knowsYear = platform.getZoneForYear && platform.getZoneForYear(toSystemTime(utc).wYear, nullptr, &zone);
    return convertRecord(platform.utcToLocal, knowsYear ? &zone : nullptr, utc);
}

DateTime CTimeManager::millisToLocalDateTime(int64_t millis) const
{
    return timeToLocalDateTime(millisToTime(millis));
}

DateTime CTimeManager::timeToLocalDateTime(int64_t time) const
{
    if (!breakDownTime(time))
        return {};

    const int64_t offset = getUTCOffsetAt(time);
    DateTime record = timeToUTCDateTime(time + offset);
    record.standardOffset = getUTCOffset();
    record.zoneOffset = offset;
    return record;
}

DateTime CTimeManager::millisToUTCDateTime(int64_t millis) const
{
    return timeToUTCDateTime(millisToTime(millis));
}

DateTime CTimeManager::timeToUTCDateTime(int64_t time) const
{
    const auto fields = breakDownTime(time);
    if (!fields)
        return {};

    DateTime record = toDateTime(*fields);
    record.millisecond = fields->wMilliseconds;
    record.microsecond = getMicrosecond(time);
    return record;
}

int64_t CTimeManager::dateTimeToTime(const DateTime& local) const
{
    // The offset in force at the record read as UTC is another instant's, wrong for hours around each change.
    const auto time = buildTime(toSystemTime(local));
    return time ? localToUTCTime(*time) : 0;
}

int64_t CTimeManager::dateTimeToMillis(const DateTime& local) const
{
    return dateTimeToTime(local) / microsecondsPerMillisecond;
}

int64_t CTimeManager::utcDateTimeToMillis(DateTime& utc) const
{
    return utcDateTimeToTime(utc) / microsecondsPerMillisecond;
}

int64_t CTimeManager::utcDateTimeToTime(DateTime& utc) const
{
    const auto time = buildTime(toSystemTime(utc));
    if (!time)
        return 0;
    utc.dayOfWeek = timeToUTCDateTime(*time).dayOfWeek;
    return *time;
}

int64_t CTimeManager::getUTCOffset() const
{
    return getZone().Bias * -microsecondsPerMinute;
}

int64_t CTimeManager::getUTCOffsetAt(int64_t time) const
{
    if (!breakDownTime(time))
        return 0;

    // Windows converts whole milliseconds; what it would drop is no part of the offset.
    const int64_t whole = time - getMicrosecond(time);
    return utcToLocalTime(whole) - whole;
}

int64_t CTimeManager::utcToLocalTime(int64_t time) const
{
    const auto local = convertTime(platform.utcToLocal, nullptr, time);
    return local ? *local : utcToLocalByRule(time, getZone());
}

int64_t CTimeManager::localToUTCTime(int64_t time) const
{
    const TIME_ZONE_INFORMATION zone = getZone();
    const auto utc = convertTime(platform.localToUTC, &zone, time);
    return utc ? *utc : localToUTCByRule(time, zone);
}

String CTimeManager::formatDate(int64_t time) const
{
    return formatInUserLocale(platform.formatDate, DATE_SHORTDATE, time);
}

String CTimeManager::formatTime(int64_t time) const
{
    return formatInUserLocale(platform.formatTime, TIME_NOSECONDS, time);
}

String CTimeManager::formatDateTime(int64_t time) const
{
    const String date = formatDate(time);
    if (date.isEmpty())
        return date;
    const String clock = formatTime(time);
    return clock.isEmpty() ? date : date + L" " + clock;
}

TIME_ZONE_INFORMATION CTimeManager::getZone() const
{
    TIME_ZONE_INFORMATION zone{};
    platform.getZone(&zone);
    return zone;
}

} // namespace win32

const P<ITimeManager>& getTimeManager()
{
    return getDefaultService<ITimeManager, win32::CTimeManager>();
}

int64_t getClockMillis()
{
    return getTimeManager()->getTimeMillis();
}

} // namespace lumo
