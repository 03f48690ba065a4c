#pragma once

#include "foundation/text/String.h"
#include "system/time/DateTime.h"

#include <cstdint>

namespace lumo {

/// The clock, the time zone and the calendar. A "time" counts microseconds since 1900-01-01 UTC, "millis" count
/// milliseconds. Any thread may call it and nothing raises: a record that names no real moment has the time 0, and a
/// time outside the calendar has an all-zero record, no offset and an empty text.
class ITimeManager : public virtual IBase {
public:
    virtual int64_t getTimeMillis() const = 0;
    virtual int64_t getTime() const = 0;

    // Now, to the second

    virtual DateTime getLocalDateTime() const = 0;
    virtual DateTime getUTCDateTime() const = 0;

    // To the second. What the system cannot convert comes back unchanged.

    virtual DateTime localToUTCDateTime(const DateTime& local) const = 0;
    virtual DateTime utcToLocalDateTime(const DateTime& utc) const = 0;

    // To the microsecond

    virtual DateTime millisToLocalDateTime(int64_t millis) const = 0;
    virtual DateTime timeToLocalDateTime(int64_t time) const = 0;
    virtual DateTime millisToUTCDateTime(int64_t millis) const = 0;
    virtual DateTime timeToUTCDateTime(int64_t time) const = 0;

    // From `year` to `millisecond`. The UTC forms also set the record's `dayOfWeek`. The local ones give the instant
    // that `localToUTCTime` gives: the first of an hour that comes twice.

    virtual int64_t dateTimeToTime(const DateTime& local) const = 0;
    virtual int64_t dateTimeToMillis(const DateTime& local) const = 0;
    virtual int64_t utcDateTimeToMillis(DateTime& utc) const = 0;
    virtual int64_t utcDateTimeToTime(DateTime& utc) const = 0;

    /// Local standard time minus UTC, in microseconds.
    virtual int64_t getUTCOffset() const = 0;
    /// Local time minus UTC at that moment, daylight saving included.
    virtual int64_t getUTCOffsetAt(int64_t time) const = 0;

    // These may drop the microseconds below the millisecond.

    virtual int64_t utcToLocalTime(int64_t time) const = 0;
    virtual int64_t localToUTCTime(int64_t time) const = 0;

    // The short date, hours and minutes, or both, in the user's locale. No offset is added: for local text, pass
    // `utcToLocalTime(time)`.

    virtual String formatDate(int64_t time) const = 0;
    virtual String formatTime(int64_t time) const = 0;
    virtual String formatDateTime(int64_t time) const = 0;
};

const P<ITimeManager>& getTimeManager();

} // namespace lumo
