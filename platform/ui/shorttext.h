// A text cut to a width: whole characters from its start, then "...".
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// The width a text takes when drawn.
using TextWidth = std::function<int(std::string_view)>;

// The text itself when it is empty or fits; otherwise as many of its first characters (at
// least one, never part of one) as leave room for "...", followed by "...".
std::string MakeShortString(std::string_view text, int width, const TextWidth& measure);

}  // namespace ui
