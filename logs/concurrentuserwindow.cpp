/*
 * Turns a picked date and a picked time of day into the half-open span of a concurrent-user check.
 * Both pickers are checked first, so the Timestamp casts only see values in range. The end is the
 * checked moment plus one minute, and the start is minutesBefore minutes before that end. If
 * TimestampAt cannot give either bound, there is no span.
 */
#include "logs/concurrentuserwindow.h"

#include <chrono>

namespace {

constexpr std::int64_t kMinute = 60;

bool ValidDay(const ui::DateTime& date) {
    using namespace std::chrono;
    // The range checks come first, so the casts to unsigned never see a negative value.
    // year_month_day::ok then rejects days past the month's end, such as 31 April or 29 February
    // of a common year.
    return date.year >= 1 && date.year <= 9999 && date.month >= 1 && date.day >= 1 &&
           year_month_day{year{date.year} / month{static_cast<unsigned>(date.month)} /
                          day{static_cast<unsigned>(date.day)}}
               .ok();
}

bool ValidTimeOfDay(const ui::DateTime& time) {
    // Second 60 is refused, so a leap second is no valid time of day.
    return time.hour >= 0 && time.hour < 24 && time.minute >= 0 && time.minute < 60 &&
           time.second >= 0 && time.second < 60;
}

}  // namespace

std::optional<ConcurrentUserWindow> ConcurrentUserWindow::Ending(const ui::DateTime& date,
                                                                 const ui::DateTime& time,
                                                                 std::int32_t minutesBefore) {
    if (!ValidDay(date) || !ValidTimeOfDay(time)) return std::nullopt;
    const Timestamp checked{
        static_cast<std::uint16_t>(date.year),   static_cast<std::uint16_t>(date.month),
        static_cast<std::uint16_t>(date.day),    static_cast<std::uint16_t>(time.hour),
        static_cast<std::uint16_t>(time.minute), static_cast<std::uint16_t>(time.second)};
    // Example: 12:30:15 with minutesBefore 30 gives to = 12:31:15 and from = 12:01:15.
    const std::int64_t end = SecondsOf(checked) + kMinute;
    const std::optional<Timestamp> to = TimestampAt(end);
    // The product is taken in 64 bits because kMinute is 64-bit, so a large minute count cannot
    // overflow it.
    const std::optional<Timestamp> from = TimestampAt(end - minutesBefore * kMinute);
    if (!to || !from) return std::nullopt;
    return ConcurrentUserWindow{*from, *to};
}
