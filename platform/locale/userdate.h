// Reads a date or date and time as the user's locale and the console's own lists write it.
#pragma once

#include <ctime>
#include <optional>
#include <string_view>

namespace platform {

// The local time of a text in the locale's date-and-time or date format, or in one of the
// numeric forms "YYYY-MM-DD[ HH:MM[:SS]]" and "YYYY/MM/DD[ HH:MM[:SS]]"; nothing when the
// whole text (blanks aside) is not such a date.
std::optional<std::time_t> ParseUserDateTime(std::string_view text);

}  // namespace platform
