// Texts read from the game's files, turned into the console's UTF-8.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 form of game bytes. Bytes that are not valid in the game's code page cannot be
// converted: they are shown as '?' (ASCII stays as it is) and a debug-log line says so.
std::string GameTextToUtf8(std::string_view gameBytes);
