#include "foundation/db/oplogrecord.h"

#include "foundation/codepage.h"

std::string OpLogFitting(const std::string& text, std::size_t limit) {
    return CodePage::ToUtf8(CodePage::ToGameFitting(text, limit)).value_or("");
}
