/*
 * Converts between the pickers' date fields and calendar days, and builds the day condition of log
 * searches. DayOf checks each date with year_month_day::ok, so 31 February yields nothing. When a
 * date fails that check, DaysBefore keeps the old start and DateRangeCondition gives no condition.
 */
#include "shell/kit/days.h"

#include "foundation/formattext.h"
#include "shell/kit/localdatetime.h"

std::optional<std::chrono::sys_days> DayOf(const ui::DateTime& date) {
    const std::chrono::year_month_day day{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    if (!day.ok()) return std::nullopt;
    return std::chrono::sys_days(day);
}

std::string DayText(std::chrono::sys_days day) {
    const std::chrono::year_month_day d(day);
    return FormatText("%04d-%02u-%02u", static_cast<int>(d.year()),
                      static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
}

namespace {

// Overwrites only the year, month and day of the given time, so DaysBefore keeps the end's time of
// day.
ui::DateTime DateOf(std::chrono::sys_days day, ui::DateTime time = {}) {
    const std::chrono::year_month_day d(day);
    time.year = static_cast<int>(d.year());
    time.month = static_cast<int>(static_cast<unsigned>(d.month()));
    time.day = static_cast<int>(static_cast<unsigned>(d.day()));
    return time;
}

}  // namespace

ui::DateTime Today() {
    const ui::DateTime now = LocalNow();
    return {.year = now.year, .month = now.month, .day = now.day};
}

ui::DateTime DaysBefore(const ui::DateTime& end, int days, ui::DateTime start) {
    const auto day = DayOf(end);
    return day ? DateOf(*day - std::chrono::days(days), end) : start;
}

std::optional<std::string> DateRangeCondition(const DateRange& range) {
    if (range.allDates) return std::string();
    const auto start = DayOf(range.start), end = DayOf(range.end);
    if (!start || !end) return std::nullopt;
    // The end bound is exclusive and one day later: an end on the 10th gives dDate earlier than
    // the 11th, so all of the 10th counts.
    return " AND (dDate>='" + DayText(*start) + "') AND (dDate<'" +
           DayText(*end + std::chrono::days(1)) + "')";
}
