/*
 * Forwards record text fitting to the code-page helper.
 */
#include "foundation/db/oplogrecord.h"

#include "foundation/codepage.h"

std::string OpLogFitting(const std::string& text, std::size_t limit) {
    return CodePage::Fitting(text, limit);
}
