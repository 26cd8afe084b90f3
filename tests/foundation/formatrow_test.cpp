// Filling a text-table row's conversions, whose format comes from a data file.
#include <gtest/gtest.h>

#include "foundation/formattext.h"

namespace {

// When the values fit the row's conversions in number and kind, FormatRow fills them as printf
// would, keeping width, %% and length modifiers such as I64 and l. Otherwise the row is left
// untouched and every value is appended after a space. Example: "user '%s'" with the number 5
// gives "user '%s' 5".
TEST(FormatRow, FillsMatchingConversionsAndNeverReadsAValueItWasNotGiven) {
    struct Case {
        const char* name;
        const char* row;
        // Each value is a std::string or a long long, as the literals show.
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

// FormatRow64 fills two 32-bit conversions with the key's low half and then its high half, and a
// single conversion of either width with the whole key. Any other row keeps its text and gets the
// whole key appended after a space.
TEST(FormatRow, FillsFromOne64BitValueAsTwoHalvesOrWhole) {
    constexpr std::uint64_t kKey = 0x03AC'0002'8000'1234;  // high half 61603842, low 2147488308
    struct Case {
        const char* name;
        const char* row;
        std::string text;
    };
    const Case cases[] = {
        {"two 32-bit conversions: low, then high", "OK - New item key %u, %u.",
         "OK - New item key 2147488308, 61603842."},
        {"two in hex", "%08X-%x", "80001234-3ac0002"},
        {"one 64-bit conversion", "OK - New item key %I64d.",
         "OK - New item key 264586488845439540."},
        {"one 64-bit conversion, C's spelling", "key %llu", "key 264586488845439540"},
        {"one 32-bit conversion", "key %u", "key 264586488845439540"},
        {"a 64-bit and a 32-bit conversion", "%I64u, %u", "%I64u, %u 264586488845439540"},
        {"a text conversion", "%s, %s", "%s, %s 264586488845439540"},
        {"no conversion", "OK - New item key.", "OK - New item key. 264586488845439540"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatRow64(c.row, kKey), c.text);
    }
}

}  // namespace
