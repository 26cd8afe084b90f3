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
