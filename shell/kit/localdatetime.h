// The pickers' local date and time, to and from seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/datetimectrl.h"

// The local date and time of the seconds; the default date and time when they name none.
ui::DateTime LocalDateTime(std::int64_t seconds);
// The seconds in local time, in a strftime format; empty when they name no time.
std::string LocalTimeText(std::int64_t seconds, const char* format);
// "YYYY-MM-DD AM hh:mm" of the seconds in local time; empty when they name no time.
std::string LocalTwelveHourText(std::int64_t seconds);
// The local date and time now.
ui::DateTime LocalNow();
// The seconds of a local date and time; nothing when they name no time.
std::optional<std::int64_t> LocalSeconds(const ui::DateTime& local);
