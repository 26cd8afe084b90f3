// The readable description of a game-log row, shared by the log pages of the character, item
// and guild editors.
#pragma once

#include <string>

#include "foundation/db/gamedb.h"

class CTextTable;

// The GameLog row 1000 + type filled with the values the row's type names. The row is data, so
// a row whose conversions do not match those values is not used as a format: it is shown as it
// is, followed by the values; an empty row gives an empty description. Types without a
// description give "UNDONE", "GUILD-UNDONE" or "UNKNOWNED LOG TYPE=<type>".
std::string FormatGameLogRow(const CTextTable& gameLog, const GameLogRow& row);
// As FormatGameLogRow, and the guild rows 171 to 174 that only the guild log describes.
std::string FormatGuildLogRow(const CTextTable& gameLog, const GameLogRow& row);
