#include "shell/kit/days.h"

#include "foundation/formattext.h"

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

ui::DateTime DateOf(std::chrono::sys_days day, ui::DateTime time = {}) {
    const std::chrono::year_month_day d(day);
    time.year = static_cast<int>(d.year());
    time.month = static_cast<int>(static_cast<unsigned>(d.month()));
    time.day = static_cast<int>(static_cast<unsigned>(d.day()));
    return time;
}

}  // namespace

ui::DateTime Today() {
    return DateOf(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()),
                  ui::DateTime{});
}

ui::DateTime DaysBefore(const ui::DateTime& end, int days, ui::DateTime start) {
    const auto day = DayOf(end);
    return day ? DateOf(*day - std::chrono::days(days), start) : start;
}
