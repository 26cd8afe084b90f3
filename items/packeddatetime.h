// The packed 32-bit date-time of item option values and its two text forms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using PackedDateTime = std::uint32_t;

// "Unuse" for 0, "Unlimit" when the year byte is 0xFF, else "y-m-d h:m(DW=value)".
std::string FormatPackedDateTime(PackedDateTime value);

// "UNUSE", "UNLIMIT" (in any case; keeps the old date under the unlimited year byte) or a
// "y-m-d h:m" text with anything after the minute ignored. Nothing for any other text.
std::optional<PackedDateTime> ParsePackedDateTime(std::string_view text, PackedDateTime current);
