// The one way a value becomes a text literal in SQL the console builds itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text between single quotes, each quote doubled. Nothing for a text holding a backslash
// or a NUL: one server reads a backslash as an escape and another as a letter, so no quoting
// keeps such a text inside its literal on both.
std::optional<std::string> SqlLiteral(std::string_view text);
