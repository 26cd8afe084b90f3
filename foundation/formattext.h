// printf-style formatting into a std::string, for the console's message and record texts.
#pragma once

#include <string>

// The whole formatted text, however long.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
