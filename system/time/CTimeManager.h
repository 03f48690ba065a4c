#pragma once

#include "foundation/object/CObject.h"
#include "foundation/win32/SystemFunctions.h"
#include "system/time/ITimeManager.h"

#include <windows.h>

namespace lumo::win32 {

/// What the time manager asks of Windows about the clock, the zone and the locale.
struct TimeFunctions {
    using ConvertZone = BOOL WINAPI(const TIME_ZONE_INFORMATION*, const SYSTEMTIME*, SYSTEMTIME*);
    using GetZoneForYear = BOOL WINAPI(USHORT, DYNAMIC_TIME_ZONE_INFORMATION*, TIME_ZONE_INFORMATION*);

    /// With those of the optional functions that work in this version of Windows.
    static TimeFunctions find(const WindowsVersion& version);

    decltype(GetLocalTime)* getLocalTime = GetLocalTime;
    decltype(GetSystemTime)* getSystemTime = GetSystemTime;
    decltype(GetTimeZoneInformation)* getZone = GetTimeZoneInformation;
    decltype(GetDateFormatW)* formatDate = GetDateFormatW;
    decltype(GetTimeFormatW)* formatTime = GetTimeFormatW;

    // Optional
    ConvertZone* localToUTC = nullptr;
    ConvertZone* utcToLocal = nullptr;
    GetZoneForYear* getZoneForYear = nullptr;
};

class CTimeManager final : public CObject, public virtual ITimeManager {
public:
    explicit CTimeManager(const TimeFunctions& platform = TimeFunctions::find(WindowsVersion::current()));

    int64_t getTimeMillis() const override;
    int64_t getTime() const override;
    DateTime getLocalDateTime() const override;
    DateTime getUTCDateTime() const override;
    DateTime localToUTCDateTime(const DateTime& local) const override;
    DateTime utcToLocalDateTime(const DateTime& utc) const override;
    DateTime millisToLocalDateTime(int64_t millis) const override;
    DateTime timeToLocalDateTime(int64_t time) const override;
    DateTime millisToUTCDateTime(int64_t millis) const override;
    DateTime timeToUTCDateTime(int64_t time) const override;
    int64_t dateTimeToTime(const DateTime& local) const override;
    int64_t dateTimeToMillis(const DateTime& local) const override;
    int64_t utcDateTimeToMillis(DateTime& utc) const override;
    int64_t utcDateTimeToTime(DateTime& utc) const override;
    int64_t getUTCOffset() const override;
    int64_t getUTCOffsetAt(int64_t time) const override;
    int64_t utcToLocalTime(int64_t time) const override;
    int64_t localToUTCTime(int64_t time) const override;
    String formatDate(int64_t time) const override;
    String formatTime(int64_t time) const override;
    String formatDateTime(int64_t time) const override;

private:
    TIME_ZONE_INFORMATION getZone() const;

    const TimeFunctions platform;
};

} // namespace lumo::win32
