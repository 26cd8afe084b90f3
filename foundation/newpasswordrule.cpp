/*
 * Checks a new password in a fixed order, so the verdict names the first rule it breaks.
 */
#include "foundation/newpasswordrule.h"

#include "foundation/codepage.h"
#include "foundation/db/dbrecords.h"

namespace {

// Letters, not bytes: a UTF-8 continuation byte is part of the letter before it.
std::size_t Letters(const std::string& text) {
    std::size_t letters = 0;
    // Counts each byte that is not of the form 10xxxxxx, so the two-byte "é" counts as one letter.
    for (unsigned char c : text) letters += (c & 0xC0) != 0x80;
    return letters;
}

}  // namespace

NewPasswordVerdict CheckNewPassword(const std::string& newPassword,
                                    const std::string& checkPassword) {
    if (Letters(newPassword) < kMinPasswordLetters) return NewPasswordVerdict::kTooShort;
    if (newPassword != checkPassword) return NewPasswordVerdict::kNotEqual;
    auto game = CodePage::ToGame(newPassword);
    // The limit is measured in game code-page bytes after conversion; a failed conversion means a
    // letter that page lacks.
    if (!game || game->size() > OperatorRecord::kPasswordLimit) {
        return NewPasswordVerdict::kNotStorable;
    }
    return NewPasswordVerdict::kAcceptable;
}
