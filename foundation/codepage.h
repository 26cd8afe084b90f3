// Converts between the console's UTF-8 and the game's code page at the game's edges
// (packet bodies, data tables, server-info scripts, text tables, upload scripts).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CodePage {

// The game's code page, an iconv name; "CP949" unless configured.
std::string GameCodePage();
void SetGameCodePage(std::string name);

// Game bytes to UTF-8; nothing when the bytes are not valid in the game's code page.
std::optional<std::string> ToUtf8(std::string_view gameBytes);
// UTF-8 to game bytes; nothing when the text is not valid UTF-8 or has a character the
// game's code page cannot hold.
std::optional<std::string> ToGame(std::string_view utf8);
// The game bytes of the longest leading part of utf8 that fits maxBytes without splitting
// a character; characters the code page cannot hold end the text there.
std::string ToGameFitting(std::string_view utf8, std::size_t maxBytes);

}  // namespace CodePage
