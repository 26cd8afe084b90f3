// The rule a new operator password must meet before it goes to the operator database.
#pragma once

#include <cstddef>
#include <string>

enum class NewPasswordVerdict {
    kAcceptable,
    kTooShort,     // fewer than kMinPasswordLetters letters
    kNotEqual,     // differs from the check password
    kNotStorable,  // longer than the database keeps, or a letter the game's code page lacks
};

inline constexpr std::size_t kMinPasswordLetters = 4;

// Length first, then equality, then whether the operator database can store it.
NewPasswordVerdict CheckNewPassword(const std::string& newPassword,
                                    const std::string& checkPassword);
