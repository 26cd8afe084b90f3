// Filling a text-table row's conversions, whose format comes from a data file.
#include <gtest/gtest.h>

#include "foundation/formattext.h"

namespace {

TEST(FormatRow, FillsMatchingConversionsAndNeverReadsAValueItWasNotGiven) {
    struct Case {
        const char* name;
        const char* row;
        std::initializer_list<RowValue> values;
        std::string text;
    };
    const Case cases[] = {
        {"one text", "Loading character '%s'...", {std::string("Aldric")}, "Loading character 'Aldric'..."},
        {"a number with width and escapes", "%05d%% done", {42LL}, "00042% done"},
        {"a length modifier of the row", "Exp %I64d / %lu", {1LL << 40, 7LL}, "Exp 1099511627776 / 7"},
        {"text and number", "the ID '%s' belongs to character %d", {std::string("Hero"), 1001LL},
         "the ID 'Hero' belongs to character 1001"},
        {"no conversion", "OK - Character loaded.", {}, "OK - Character loaded."},
        {"a number where a text is asked", "user '%s'", {5LL}, "user '%s' 5"},
        {"more conversions than values", "%s and %s", {std::string("a")}, "%s and %s a"},
        {"a conversion the row cuts off", "broken %", {1LL}, "broken % 1"},
        {"a pointer conversion", "at %p", {1LL}, "at %p 1"},
        {"fewer conversions than values", "%d", {1LL, 2LL}, "%d 1 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatRow(c.row, c.values), c.text);
    }
}

}  // namespace
