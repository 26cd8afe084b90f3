// Texts made literals for SQL the console builds: quotes doubled, and no literal for a text
// that servers would read in different ways.
#include "foundation/db/sqlliteral.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlLiteral, QuotesDoubledAndTextsServersReadDifferentlyRefused) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Aurelia", "'Aurelia'"},
        {"", "''"},
        {"O'Neil's", "'O''Neil''s'"},
        {"'; DROP TABLE tOPLog; --", "'''; DROP TABLE tOPLog; --'"},
        {"홍길동", "'홍길동'"},
        {"a\\", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
    };
    for (const auto& [text, literal] : cases) EXPECT_EQ(SqlLiteral(text), literal) << text;
}

}  // namespace
