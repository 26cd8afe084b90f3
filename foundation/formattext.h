// printf-style formatting into a std::string, for the console's message and record texts.
#pragma once

#include <string>

// The whole formatted text, however long.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

// One value for a text-table row's conversion: a number or a text.
using RowValue = std::variant<long long, std::string>;

// The row with its conversions filled by the values in order. A row comes from a data file,
// so it is checked first: a row whose conversions do not match the values in number and kind
// (%s a text; %d, %i, %u, %x, %X, %o or %c a number) is shown as it is with the values after
// it, so that formatting never reads a value it was not given.
std::string FormatRow(std::string_view row, std::initializer_list<RowValue> values);
std::string FormatRow(std::string_view row, std::span<const RowValue> values);

// The row filled from one 64-bit value, as the game's rows take such a value: a row of two 32-bit
// conversions ("%u, %u") gets its low and then its high half; any other row gets the whole
// value, which one 64-bit conversion ("%I64u", "%llu") shows.
std::string FormatRow64(std::string_view row, std::uint64_t value);
