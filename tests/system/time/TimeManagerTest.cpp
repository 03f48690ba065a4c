#include "system/time/CTimeManager.h"
#include "system/time/DaylightSaving.h"
#include "system/time/TimeConversion.h"
#include "tests/support/PrintString.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace lumo;
using namespace lumo::win32;

namespace {

constexpr int64_t minute = 60'000'000, hour = 60 * minute;

int64_t at(WORD year, WORD month, WORD day, WORD hours = 0, WORD minutes = 0)
{
    return buildTime({year, month, 0, day, hours, minutes, 0, 0}).value();
}

constexpr SYSTEMTIME sunday(WORD occurrence, WORD month, WORD hours)
{
    return {0, month, 0, occurrence, hours, 0, 0, 0};
}

constexpr TIME_ZONE_INFORMATION berlin{-60, {}, sunday(5, 10, 3), 0, {}, sunday(5, 3, 2), -60};
constexpr TIME_ZONE_INFORMATION sydney{-600, {}, sunday(1, 4, 3), 0, {}, sunday(1, 10, 2), -60};
constexpr TIME_ZONE_INFORMATION delhi{-330, {}, {}, 0, {}, {}, -60};

/// A Windows set to that zone, which has none of the optional functions.
template <const TIME_ZONE_INFORMATION& zone>
TimeFunctions withoutConversions()
{
    return {.getZone = [](TIME_ZONE_INFORMATION* result) WINAPI -> DWORD {
        *result = zone;
        return TIME_ZONE_ID_UNKNOWN;
    }};
}

template <const TIME_ZONE_INFORMATION& zone>
TimeFunctions withConversions()
{
    TimeFunctions functions = withoutConversions<zone>();
    functions.localToUTC = [](const TIME_ZONE_INFORMATION* given, const SYSTEMTIME* from, SYSTEMTIME* to)
                               WINAPI { return TzSpecificLocalTimeToSystemTime(given ? given : &zone, from, to); };
    functions.utcToLocal = [](const TIME_ZONE_INFORMATION* given, const SYSTEMTIME* from, SYSTEMTIME* to)
                               WINAPI { return SystemTimeToTzSpecificLocalTime(given ? given : &zone, from, to); };
    return functions;
}

template <const wchar_t* text>
int WINAPI formatAs(LCID, DWORD, const SYSTEMTIME*, const wchar_t*, wchar_t* buffer, int capacity)
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return *text ? lstrlenW(lstrcpynW(buffer, text, capacity)) + 1 : 0;
}

constexpr wchar_t someDate[] = L"date", someTime[] = L"time", failure[] = L"";

} // namespace

TEST(TimeManager, CountsFrom1900)
{
    const ITimeManager& clock = *getTimeManager();
    constexpr int64_t secondsUntil1970 = 2'208'988'800;
    EXPECT_NEAR(clock.getTimeMillis() / 1000 - secondsUntil1970, std::time(nullptr), 5);
    DateTime now = clock.getUTCDateTime();
    EXPECT_NEAR(clock.utcDateTimeToMillis(now), clock.getTimeMillis(), 5000);

    EXPECT_EQ(clock.timeToUTCDateTime(1500), (DateTime{1900, 1, 1, 0, 0, 0, 1, 500, 1}));
    EXPECT_EQ(clock.timeToUTCDateTime(-1), (DateTime{1899, 12, 31, 23, 59, 59, 999, 999, 0}));
    EXPECT_EQ(clock.millisToUTCDateTime(61'002), (DateTime{1900, 1, 1, 0, 1, 1, 2, 0, 1}));

    DateTime leapDay{2024, 2, 29, 12, 0, 0, 7, 999};
    EXPECT_EQ(clock.utcDateTimeToTime(leapDay), at(2024, 2, 29, 12) + 7000);
    EXPECT_EQ(leapDay.dayOfWeek, 4);
}

TEST(TimeManager, AnswersZeroOrNothingOutsideTheCalendar)
{
    const CTimeManager clock{withConversions<berlin>()};
    for (DateTime record : {DateTime{2023, 2, 30}, DateTime{65536 + 2020, 1, 1}, DateTime{2020, 1, 1, -1}}) {
        EXPECT_EQ(clock.dateTimeToTime(record), 0);
        EXPECT_EQ(clock.utcDateTimeToTime(record), 0);
        EXPECT_EQ(clock.utcToLocalDateTime(record), record);
    }
    for (const int64_t time : {INT64_MIN, INT64_MAX}) {
        EXPECT_EQ(clock.millisToLocalDateTime(time), DateTime{});
        EXPECT_EQ(clock.getUTCOffsetAt(time), 0);
        EXPECT_EQ(clock.utcToLocalTime(time), time);
        EXPECT_EQ(clock.localToUTCTime(time), time);
        EXPECT_EQ(clock.formatDateTime(time), L"");
    }
}

TEST(TimeManager, FollowsDaylightSavingWithAndWithoutWindowsHelp)
{
    const auto expectOffsets =
        []<const TIME_ZONE_INFORMATION & zone>(std::vector<std::pair<int64_t, int64_t>> offsets) {
            for (const TimeFunctions& functions : {withConversions<zone>(), withoutConversions<zone>()}) {
                const CTimeManager clock{functions};
                for (const auto& [utc, offset] : offsets) {
                    SCOPED_TRACE(UTF8Text(clock.formatDateTime(utc)).c_str());
                    EXPECT_EQ(clock.utcToLocalTime(utc), utc + offset);
                    EXPECT_EQ(clock.getUTCOffsetAt(utc + 500), offset);
                    EXPECT_EQ(clock.localToUTCTime(utc + offset), utc);
                }
            }
        };
    expectOffsets.operator()<berlin>({{1000, hour},
                                      {-1000, hour},
                                      {at(2014, 3, 30, 0, 59), hour},
                                      {at(2014, 3, 30, 1), 2 * hour},
                                      {at(2014, 10, 26, 0, 59), 2 * hour},
                                      {at(2014, 10, 26, 2), hour},
                                      {at(2014, 12, 31, 22, 30), hour}});
    expectOffsets.operator()<sydney>({{at(2014, 4, 5, 15, 59), 11 * hour},
                                      {at(2014, 4, 5, 17), 10 * hour},
                                      {at(2014, 10, 4, 15, 59), 10 * hour},
                                      {at(2014, 10, 4, 16), 11 * hour},
                                      {at(2014, 12, 31, 13, 30), 11 * hour}});
    expectOffsets.operator()<delhi>({{at(2014, 7, 1), 330 * minute}});
}

TEST(TimeManager, RebuildsTheTrueInstantOfALocalRecordAroundEachChange)
{
    // Berlin moves from 02:00 to 03:00 on the last Sunday of March and back from 03:00 on the last of October; Sydney
    // back from 03:00 on the first Sunday of April and on from 02:00 on the first of October.
    struct Case {
        DateTime local;
        int64_t utc;
        bool once; ///< The local time comes exactly once.
    };
    constexpr int64_t never = INT64_MIN; ///< The local time never comes, so it is as `localToUTCTime` has it.
    const auto expectInstants = []<const TIME_ZONE_INFORMATION & zone>(std::initializer_list<Case> cases) {
        for (const TimeFunctions& functions : {withConversions<zone>(), withoutConversions<zone>()}) {
            const CTimeManager clock{functions};
            for (const auto& [local, utc, once] : cases) {
                DateTime record = local;
                SCOPED_TRACE(UTF8Text(clock.formatDateTime(clock.utcDateTimeToTime(record))).c_str());
                const int64_t expected = utc == never ? clock.localToUTCTime(clock.utcDateTimeToTime(record)) : utc;
                EXPECT_EQ(clock.dateTimeToTime(local), expected);
                EXPECT_EQ(clock.dateTimeToMillis(local), expected / 1000);
                if (once) {
                    EXPECT_EQ(clock.dateTimeToTime(clock.timeToLocalDateTime(utc)), utc);
                }
            }
        }
    };
    expectInstants.operator()<berlin>({{{2024, 3, 30, 23, 30}, at(2024, 3, 30, 22, 30), true},
                                       {{2024, 3, 31, 1, 30}, at(2024, 3, 31, 0, 30), true},
                                       {{2024, 3, 31, 1, 59, 59, 999}, at(2024, 3, 31, 0, 59) + 59'999'000, true},
                                       {{2024, 3, 31, 2, 30}, never, false},
                                       {{2024, 3, 31, 3}, at(2024, 3, 31, 1), true},
                                       {{2024, 10, 27, 0, 30}, at(2024, 10, 26, 22, 30), true},
                                       {{2024, 10, 27, 1, 30}, at(2024, 10, 26, 23, 30), true},
                                       {{2024, 10, 27, 2, 30}, at(2024, 10, 27, 0, 30), false},
                                       {{2024, 10, 27, 3, 30}, at(2024, 10, 27, 2, 30), true}});
    expectInstants.operator()<sydney>({{{2024, 4, 6, 18}, at(2024, 4, 6, 7), true},
                                       {{2024, 4, 7, 1, 30}, at(2024, 4, 6, 14, 30), true},
                                       {{2024, 4, 7, 2, 30}, at(2024, 4, 6, 15, 30), false},
                                       {{2024, 4, 7, 3, 30}, at(2024, 4, 6, 17, 30), true},
                                       {{2024, 10, 5, 20}, at(2024, 10, 5, 10), true},
                                       {{2024, 10, 6, 1, 30}, at(2024, 10, 5, 15, 30), true},
                                       {{2024, 10, 6, 2, 30}, never, false},
                                       {{2024, 10, 6, 3}, at(2024, 10, 5, 16), true},
                                       {{2024, 10, 6, 12}, at(2024, 10, 6, 1), true}});
}

TEST(TimeManager, ComparesAMomentWithATransition)
{
    const auto compare = [](int64_t time, const SYSTEMTIME& rule) {
        return compareToTransitionRule(breakDownTime(time).value(), rule);
    };
    const int64_t change = at(2014, 3, 30, 2);
    for (const auto& [time, order] :
         {std::pair{change - 1000, -1}, {change, 0}, {change + 1000, 1}, {at(2014, 4, 1), 1}, {at(2014, 2, 28), -1}})
        EXPECT_EQ(compare(time, sunday(5, 3, 2)), order);

    EXPECT_EQ(compare(at(2015, 2, 22, 2), sunday(5, 2, 2)), 0); // A month with four Sundays.
    EXPECT_EQ(compare(at(2015, 3, 8, 2), sunday(2, 3, 2)), 0);  // One that begins with a Sunday.
    EXPECT_EQ(compare(at(2015, 3, 1), sunday(0, 3, 2)), 1);
}

TEST(TimeManager, BreaksDownAndRebuildsLocalTime)
{
    const CTimeManager clock{withConversions<berlin>()};
    const int64_t time = at(2014, 7, 1, 23, 30) + 1500;
    const DateTime local = clock.timeToLocalDateTime(time);
    EXPECT_EQ(local, (DateTime{2014, 7, 2, 1, 30, 0, 1, 500, 3, 0, hour, 2 * hour}));
    EXPECT_EQ(clock.dateTimeToMillis(local), time / 1000);

    const DateTime utc = clock.localToUTCDateTime(local);
    EXPECT_EQ(utc, (DateTime{2014, 7, 1, 23, 30, 0, 0, 0, 2}));
    EXPECT_EQ(clock.utcToLocalDateTime(utc), (DateTime{2014, 7, 2, 1, 30, 0, 0, 0, 3}));
    EXPECT_EQ(CTimeManager{withoutConversions<berlin>()}.localToUTCDateTime(local), local);
}

TEST(TimeManager, PrefersTheZoneOfTheRecordsYear)
{
    TimeFunctions functions = withConversions<berlin>();
    functions.getZoneForYear = [](USHORT year, DYNAMIC_TIME_ZONE_INFORMATION*, TIME_ZONE_INFORMATION* zone)
                                   WINAPI -> BOOL {
        *zone = delhi;
        return year == 2010;
    };
    EXPECT_EQ(CTimeManager{functions}.utcToLocalDateTime({2010, 1, 1}).hour, 5);
    EXPECT_EQ(CTimeManager{functions}.utcToLocalDateTime({2011, 1, 1}).hour, 1);
}

TEST(TimeManager, TrustsEachConversionOnlyFromItsVersionOn)
{
    const auto found = [](const WindowsVersion& version) {
        const TimeFunctions functions = TimeFunctions::find(version);
        return std::tuple<bool, bool, bool>{functions.utcToLocal, functions.localToUTC, functions.getZoneForYear};
    };
    EXPECT_EQ(found({false, 4, 90}), std::tuple(false, false, false));
    EXPECT_EQ(found({true, 5, 0}), std::tuple(true, false, false));
    EXPECT_EQ(found({true, 5, 1}), std::tuple(true, true, false));
    EXPECT_EQ(found({true, 6, 0}), std::tuple(true, true, true));
}

TEST(TimeManager, GivesTheClocksTrueOffsetAcrossMidnight)
{
    static int64_t localTime;
    const CTimeManager clock{{
        .getLocalTime = [](SYSTEMTIME* now) WINAPI { *now = *breakDownTime(localTime); },
        .getSystemTime = [](SYSTEMTIME* now) WINAPI { *now = *breakDownTime(at(2014, 12, 31, 23, 30)); },
    }};
    for (const int offset : {60, 330, 0, -210}) {
        localTime = at(2014, 12, 31, 23, 30) + offset * minute - 1000; // Read a moment before the other clock.
        EXPECT_EQ(clock.getLocalDateTime().offsetMinutes, offset);
        EXPECT_EQ(clock.getLocalDateTime().millisecond, 0);
    }
}

TEST(TimeManager, FormatsWithoutOffsetOrSeconds)
{
    const CTimeManager clock{withConversions<delhi>()};
    const int64_t time = at(2014, 11, 23, 10, 47) + 59'000'000;
    EXPECT_EQ(clock.formatDate(time)->count(L"23"), 1);
    EXPECT_EQ(clock.formatTime(time)->count(L"47"), 1);
    EXPECT_EQ(clock.formatTime(time)->count(L"59"), 0);

    const auto join = [](auto* date, auto* time) {
        return CTimeManager{{.formatDate = date, .formatTime = time}}.formatDateTime(0);
    };
    EXPECT_EQ(join(formatAs<someDate>, formatAs<someTime>), L"date time");
    EXPECT_EQ(join(formatAs<someDate>, formatAs<failure>), L"date");
    EXPECT_EQ(join(formatAs<failure>, formatAs<someTime>), L"");
}
