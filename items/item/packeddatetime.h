// The packed 32-bit date-time of item option values and its two text forms.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using PackedDateTime = std::uint32_t;
using LocalMinutes = std::chrono::local_time<std::chrono::minutes>;

// "Unuse" for 0, "Unlimit" when the year byte is 0xFF, else "y-m-d h:m(DW=value)".
std::string FormatPackedDateTime(PackedDateTime value);

// "UNUSE", "UNLIMIT" (in any case; keeps the old date under the unlimited year byte) or a
// "y-m-d h:m" text with anything after the minute ignored. Nothing for any other text.
std::optional<PackedDateTime> ParsePackedDateTime(std::string_view text, PackedDateTime current);

// A limited expiry (year byte neither 0 nor 0xFF) of a valid date and time at or after `from`,
// moved on by the minutes. Nothing for any other value, and when the moved expiry lies outside
// the years 2001 to 2254 that the packing holds as a limited date.
std::optional<PackedDateTime> RenewedExpiry(PackedDateTime value, LocalMinutes from,
                                            std::chrono::minutes minutes);
