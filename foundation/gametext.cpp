#include "foundation/gametext.h"

#include "foundation/codepage.h"
#include "foundation/debuglog.h"

std::string GameTextToUtf8(std::string_view gameBytes) {
    if (std::optional<std::string> utf8 = CodePage::ToUtf8(gameBytes)) return *utf8;
    std::string shown(gameBytes);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    DebugMsg("a game text is not valid in code page %s: \"%s\"", CodePage::GameCodePage().c_str(),
             shown.c_str());
    return shown;
}
