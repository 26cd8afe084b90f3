// How the guild academy pages show a class, a date and a reward's item and option type.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/timestamp.h"

// The class's name in the class table; its number when the table has no such class.
std::string AcademyClassName(std::uint8_t charClass);
// "%d-%02d-%02d %02d:%02d:%02d".
std::string AcademyDateText(const Timestamp& time);
// The item's name in the item table, or "None Item(%d)".
std::string AcademyItemName(std::uint16_t itemId);
// "MONEY", "ITEM", "LOT", "UPGRADE", else "Not Define Option Type".
std::string AcademyOptionTypeText(std::int32_t optionType);
