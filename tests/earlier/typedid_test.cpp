// Typed identifiers split into kind and index.
#include "earlier/data/typedid.h"

#include <gtest/gtest.h>

namespace {

// The top bits choose the kind and set the index width. From 0x4000 to 0x7FFF the kind is 4 with a
// 14-bit index. 0x2 and 0x3 prefixes give 12-bit indexes. Ranges under 0x1 carry 10-bit indexes.
// 0x08 and 0x09 carry 8-bit ones. Anything unmatched gives kind 255.
TEST(TypedId, SplitsByTheFirstMatchingPattern) {
    struct Case {
        std::uint16_t id;
        std::uint8_t kind;
        std::uint16_t index;
    } cases[] = {
        {0x4123, 4, 0x0123},   {0x7FFF, 4, 0x3FFF},   {0x2ABC, 1, 0x0ABC},   {0x3001, 2, 0x0001},
        {0x1000, 0, 0x0000},   {0x13FF, 0, 0x03FF},   {0x1405, 6, 0x0005},   {0x1805, 8, 0x0005},
        {0x1C05, 7, 0x0005},   {0x08FF, 3, 0x00FF},   {0x0901, 5, 0x0001},   {0x0000, 255, 0xFFFF},
        {0x0A00, 255, 0xFFFF}, {0x8000, 255, 0xFFFF}, {0xC123, 255, 0xFFFF}, {0x07FF, 255, 0xFFFF},
    };
    for (const Case& c : cases) {
        // The index is seeded with 0x5555, so a Split that never writes it shows; unmatched ids
        // must write 0xFFFF.
        std::uint16_t index = 0x5555;
        EXPECT_EQ(TypedId{c.id}.Split(index), c.kind) << std::hex << c.id;
        EXPECT_EQ(index, c.index) << std::hex << c.id;
    }
}

}  // namespace
