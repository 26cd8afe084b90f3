// Whole days as the date pickers of the log pages give them.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "platform/ui/datetimectrl.h"

// The day of a picker's date; nothing when the date is no day of the calendar.
std::optional<std::chrono::sys_days> DayOf(const ui::DateTime& date);
// "YYYY-MM-DD".
std::string DayText(std::chrono::sys_days day);
// Today (UTC) as a picker's date, at midnight.
ui::DateTime Today();
// The start date days before the end's day, at the start's time of day; the start as it is
// when the end is no day of the calendar (the "Day", "Week" and "Month" buttons).
ui::DateTime DaysBefore(const ui::DateTime& end, int days, ui::DateTime start);
