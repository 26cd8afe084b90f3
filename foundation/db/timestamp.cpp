/*
 * Converts between the ODBC-shaped timestamp and the packed 32-bit form. It also converts between
 * a timestamp and seconds from 1970 on the civil calendar of std::chrono, and turns a timestamp
 * into display text.
 */
#include "foundation/db/timestamp.h"

#include <chrono>

#include "foundation/formattext.h"

std::uint32_t PackDateTime(const Timestamp& time) {
    // Built from the top down: minute, hour, day and month are each shifted up before the next is
    // or-ed in, and the year goes last into the low byte. For 2024-03-15 10:30, (2024 + 48) & 255
    // = 24, and the packed value is 1011999512.
    std::uint32_t packed = time.minute;
    packed = packed << 6 | (time.hour & 63u);
    packed = packed << 6 | (time.day & 63u);
    packed = packed << 5 | (time.month & 31u);
    return packed << 8 | ((time.year + 48u) & 255u);
}

Timestamp UnpackDateTime(std::uint32_t packed) {
    Timestamp time;
    // The low byte is years since 2000, so 24 unpacks to 2024; the minute takes all bits from 25
    // up.
    time.year = static_cast<std::uint16_t>(2000 + (packed & 255u));
    time.month = static_cast<std::uint16_t>(packed >> 8 & 31u);
    time.day = static_cast<std::uint16_t>(packed >> 13 & 63u);
    time.hour = static_cast<std::uint16_t>(packed >> 19 & 63u);
    time.minute = static_cast<std::uint16_t>(packed >> 25);
    return time;
}

namespace {
constexpr std::int64_t kSecondsADay = 24 * 60 * 60;
constexpr int kFirstYear = 1, kLastYear = 9999;
}  // namespace

std::int64_t SecondsOf(const Timestamp& time) {
    using namespace std::chrono;
    // sys_days counts days from 1970-01-01, so 1970-01-02 01:00:00 gives 1 * 86400 + 3600 = 90000.
    const sys_days day{year{time.year} / month{time.month} / time.day};
    return std::int64_t{day.time_since_epoch().count()} * kSecondsADay + time.hour * 3600 +
           time.minute * 60 + time.second;
}

std::optional<Timestamp> TimestampAt(std::int64_t seconds) {
    using namespace std::chrono;
    std::int64_t days = seconds / kSecondsADay, rest = seconds % kSecondsADay;
    // Division truncates toward zero, so a negative remainder moves back a day: -1 gives day -1
    // and 86399 seconds, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        --days;
        rest += kSecondsADay;
    }
    // Beyond these the day count would not fit the calendar's own types.
    constexpr std::int64_t kDayLimit = 4000000;
    if (days < -kDayLimit || days > kDayLimit) return std::nullopt;
    const year_month_day date{sys_days{sys_days::duration{days}}};
    const int y = static_cast<int>(date.year());
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    Timestamp time;
    time.year = static_cast<std::uint16_t>(y);
    time.month = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    time.day = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    time.hour = static_cast<std::uint16_t>(rest / 3600);
    time.minute = static_cast<std::uint16_t>(rest / 60 % 60);
    time.second = static_cast<std::uint16_t>(rest % 60);
    return time;
}

std::string TimestampText(const Timestamp& time) {
    return FormatText("%04u-%02u-%02u %02u:%02u:%02u", time.year, time.month, time.day, time.hour,
                      time.minute, time.second);
}
