/*
 * Checks Base64Encode on inputs of zero to six bytes, which covers every length of '=' padding.
 */
#include "platform/mail/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Base64Encode, PadsTheLastGroupAndKeepsEveryByte) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
        {std::string("\xfb\xef\xbe", 3), "++++"},
    };
    // The last two rows hold a zero byte and yield '/' and '+', which a C-string copy or another
    // alphabet would get wrong.
    for (const Case& c : cases) EXPECT_EQ(platform::Base64Encode(c.bytes), c.text) << c.bytes;
}

}  // namespace
