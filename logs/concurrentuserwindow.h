// The span of a concurrent-user check: the minutes before a checked moment, up to the end of
// its minute.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/db/timestamp.h"
#include "platform/ui/datetimectrl.h"

struct ConcurrentUserWindow {
    Timestamp from;  // included
    Timestamp to;    // excluded

    // The span that ends one minute after the day of date at the time of day of time, and
    // starts minutesBefore minutes before its end. Nothing when date or time holds no valid
    // date or time of day, or when a bound falls outside the years 1 to 9999.
    static std::optional<ConcurrentUserWindow> Ending(const ui::DateTime& date,
                                                      const ui::DateTime& time,
                                                      std::int32_t minutesBefore);
};
