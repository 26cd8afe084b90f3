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

// A byte of a game text that is no character of the game's code page is kept in the console's
// UTF-8 as the code point U+DC00 + the byte (a kept byte), which no converted character ever
// is: nothing is lost, two texts stay as different as their bytes, converting back to the
// game's code page gives the byte again, and a window shows an unknown character in its place.

// Game bytes to UTF-8; nothing when the bytes are not valid in the game's code page.
std::optional<std::string> ToUtf8(std::string_view gameBytes);
// Game bytes to UTF-8 with every byte that is not valid in the game's code page kept.
std::string ToUtf8KeepingBytes(std::string_view gameBytes);
// Whether the text holds a kept byte.
bool HasKeptBytes(std::string_view utf8);
// The text with each kept byte as the byte itself and the rest as it is: for the peers that
// take UTF-8 (the service client's names, an FTP server) and must get a text's own bytes.
std::string WithOriginalBytes(std::string_view utf8);
// UTF-8 to game bytes, kept bytes as their bytes; nothing when the text is not valid UTF-8 or
// has a character the game's code page cannot hold.
std::optional<std::string> ToGame(std::string_view utf8);
// The game bytes of the longest leading part of utf8 that fits maxBytes without splitting
// a character; characters the code page cannot hold end the text there.
std::string ToGameFitting(std::string_view utf8, std::size_t maxBytes);
// That leading part as UTF-8: the text cut to a field of maxBytes in the game's code page.
std::string Fitting(std::string_view utf8, std::size_t maxBytes);

}  // namespace CodePage
