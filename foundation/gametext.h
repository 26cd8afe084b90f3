// Texts read from the game's files and servers, turned into the console's UTF-8.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 form of game bytes. A byte that is not valid in the game's code page is kept as it
// is (CodePage::ToUtf8KeepingBytes): a window shows an unknown character in its place, and the
// text goes back to a peer or a file with the byte. A debug-log line names such a text.
std::string GameTextToUtf8(std::string_view gameBytes);
// The form of game bytes handed to a peer that takes UTF-8 (the service client's host and
// service names, the database driver, an FTP server): the characters in UTF-8 and every byte that
// is no character of the game's code page as itself, so that the peer gets the text's own bytes
// where no character stands for them.
std::string GameTextToPeerUtf8(std::string_view gameBytes);
