// The two date-time forms of the console: the 16-byte timestamp of every date column and
// parameter, and the packed 32-bit date-time of the charged-item and charged-buff lists.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Laid out as ODBC's timestamp structure, so it binds and reads as SQL_C_TIMESTAMP directly.
struct Timestamp {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint32_t fraction = 0;

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
};
static_assert(sizeof(Timestamp) == sizeof(SQL_TIMESTAMP_STRUCT) && sizeof(Timestamp) == 16);
static_assert(offsetof(Timestamp, fraction) == offsetof(SQL_TIMESTAMP_STRUCT, fraction));

// "YYYY-MM-DD hh:mm:ss", the way the forms show a date column.
std::string TimestampText(const Timestamp& time);

// Bits 0-7 (year + 48) mod 256 (year - 2000 for 2000 to 2255), 8-12 month, 13-18 day,
// 19-24 hour, 25-31 minute; seconds and fraction are dropped.
std::uint32_t PackDateTime(const Timestamp& time);
// The timestamp a packed value stands for, its year taken as 2000 to 2255, seconds 0.
Timestamp UnpackDateTime(std::uint32_t packed);

// Whole seconds from 1970-01-01 00:00:00 to the date and time as written, in no time zone, so
// that the minutes between two samples count the same across a change of the clocks; the
// fraction is dropped. The time must hold a valid date.
std::int64_t SecondsOf(const Timestamp& time);
// The date and time that many seconds after 1970-01-01 00:00:00; nothing outside the years
// 1 to 9999, which no date column holds.
std::optional<Timestamp> TimestampAt(std::int64_t seconds);
