// The rules on operator levels and new passwords.
#include <gtest/gtest.h>

#include "foundation/newpasswordrule.h"
#include "foundation/operatorlevel.h"

namespace {

// Each row string has one letter per entry of required: level 3 reads "NNNYYY", so it may write on
// pages requiring 3, 4 or 255; level 4 writes on none, and level 5 only on pages requiring 255.
TEST(OperatorLevel, GateOfPagesByLevelAndRequiredLevel) {
    const std::uint8_t required[] = {0, 1, 2, 3, 4, 255};
    // One row per level 0 to 5: Y writes on a page requiring required[i].
    const char* rows[] = {"YYYYYY", "NYYYYY", "NNYYYY", "NNNYYY", "NNNNNN", "NNNNNY"};
    for (std::uint8_t level = 0; level <= 5; ++level) {
        std::string row;
        for (std::uint8_t r : required) row += MayWrite(level, r) ? 'Y' : 'N';
        EXPECT_EQ(row, rows[level]) << "level " << int(level);
        // Among levels 0 to 5, only kObserver is expected to be barred from ungated pages.
        EXPECT_EQ(MayWriteUngated(level), level != OperatorLevel::kObserver) << int(level);
    }
}

// A granter g may give levels g to 5, so a lower number is the greater authority; 6 and 255 are
// refused to every granter.
TEST(OperatorLevel, NobodyGrantsMoreAuthorityThanTheirOwn) {
    // One row per granting level 0 to 5: Y may give level 0 to 5.
    const char* rows[] = {"YYYYYY", "NYYYYY", "NNYYYY", "NNNYYY", "NNNNYY", "NNNNNY"};
    for (std::uint8_t granter = 0; granter <= 5; ++granter) {
        std::string row;
        for (std::uint8_t level = 0; level <= 5; ++level)
            row += MayGrantLevel(granter, level) ? 'Y' : 'N';
        EXPECT_EQ(row, rows[granter]) << "granter " << int(granter);
        EXPECT_FALSE(MayGrantLevel(granter, 6)) << "no such level";
        EXPECT_FALSE(MayGrantLevel(granter, 255)) << "nobody is no level";
    }
}

// Length is checked before equality, so "abc" against "abcd" is too short, not unequal; "비밀" is
// two characters but six UTF-8 bytes and still too short, so the count is not in UTF-8 bytes.
// Twenty characters store, twenty-one and the emoji do not.
TEST(NewPassword, LengthFirstThenEqualityThenStorage) {
    struct Case {
        const char* newPassword;
        const char* check;
        NewPasswordVerdict verdict;
    } cases[] = {
        {"abc", "abc", NewPasswordVerdict::kTooShort},
        {"abc", "abcd", NewPasswordVerdict::kTooShort},
        {"", "", NewPasswordVerdict::kTooShort},
        {"abcd", "abcd", NewPasswordVerdict::kAcceptable},
        {"abcd", "abce", NewPasswordVerdict::kNotEqual},
        {"비밀번호", "비밀번호", NewPasswordVerdict::kAcceptable},
        {"비밀", "비밀", NewPasswordVerdict::kTooShort},
        {"12345678901234567890", "12345678901234567890", NewPasswordVerdict::kAcceptable},
        {"123456789012345678901", "123456789012345678901", NewPasswordVerdict::kNotStorable},
        {"pass😀", "pass😀", NewPasswordVerdict::kNotStorable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNewPassword(c.newPassword, c.check), c.verdict) << c.newPassword;
}

}  // namespace
