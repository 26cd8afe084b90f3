// Whole days as the date pickers of the log pages give them.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/ui/datetimectrl.h"

// The dates of a log search and whether they apply (the "All" check box).
struct DateRange {
    ui::DateTime start, end;
    int allDates = 1;
};

// The day of a picker's date; nothing when the date is no day of the calendar.
std::optional<std::chrono::sys_days> DayOf(const ui::DateTime& date);
// "YYYY-MM-DD".
std::string DayText(std::chrono::sys_days day);
// Today (local) as a picker's date, at midnight.
ui::DateTime Today();
// The date days before the end's day, at the end's time of day; the start as it is when the
// end is no day of the calendar (the "Day", "Week" and "Month" buttons).
ui::DateTime DaysBefore(const ui::DateTime& end, int days, ui::DateTime start);
// " AND" the dDate condition of whole days from the start to the end: every time of the end
// day counts, and nothing of the next one. Empty for every date; nothing when a used date is no
// day of the calendar.
std::optional<std::string> DateRangeCondition(const DateRange& range);
