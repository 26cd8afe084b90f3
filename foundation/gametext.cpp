/*
 * Turns game bytes into UTF-8 with unknown bytes kept, logging only the size of a text that kept
 * any; the peer form puts those bytes back as they were.
 */
#include "foundation/gametext.h"

#include "foundation/codepage.h"
#include "foundation/debuglog.h"

std::string GameTextToUtf8(std::string_view gameBytes) {
    std::string utf8 = CodePage::ToUtf8KeepingBytes(gameBytes);
    // The text itself is not written: it may be a password.
    if (CodePage::HasKeptBytes(utf8))
        DebugMsg("a game text of %zu bytes has bytes that are no characters of code page %s",
                 gameBytes.size(), CodePage::GameCodePage().c_str());
    return utf8;
}

std::string GameTextToPeerUtf8(std::string_view gameBytes) {
    return CodePage::WithOriginalBytes(GameTextToUtf8(gameBytes));
}
