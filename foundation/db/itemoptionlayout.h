// Where each item option lies in the 101-byte option block, by item class: what the console and
// the database share when a block travels as (option id, value) rows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/db/dbrecords.h"

namespace ItemOptionLayout {

// How an option's value sits at its offset.
enum class Place : std::uint8_t {
    U8,
    U16,
    U32,
    U64,
    Bit0,        // bit 0 of the byte
    LowNibble,   // bits 0-3 of the byte
    HighNibble,  // bits 4-7 of the byte
    Low15,       // bits 0-14 of the u16; bit 15 belongs to the game
};

struct Field {
    std::uint16_t id;
    std::uint8_t offset;
    Place place;
};

// What one step of writing a block does.
enum class StepKind : std::uint8_t {
    Option,       // one option (field)
    CountedList,  // a counted list: field.id is its first id, field.offset its offset
    ChestKeys,    // class 15: the item keys 1402 + k for k below the count of byte 0 and below 8
    MobList,      // class 5: the three monster entries at 3, 9 and 15
    Title,        // class 5: the title text at 23
};

struct Step {
    StepKind kind;
    Field field;
};

// Monster-list entries and the title of class 5.
inline constexpr std::uint8_t kMobEntryOffsets[3] = {3, 9, 15};
inline constexpr std::uint16_t kNoMob = 0xFFFF;
inline constexpr std::uint8_t kTitleOffset = 23;
// The title ends before the u32 at 40: 16 characters and the NUL.
inline constexpr std::size_t kTitleCapacity = 16;
// The most bytes taken from the block as the title when it has no NUL before.
inline constexpr std::size_t kTitleScanLimit = 24;
// Item classes 0 to 27 have a layout.
inline constexpr std::uint32_t kHighestItemClass = 27;

// The steps that write a block of the class, in writing order; nothing for a class above 27.
std::span<const Step> StepsOf(std::uint32_t itemClass);

// Where the block holds an option id when read back, whatever the block's class; nothing for
// an id no class has. Counted-list values are whole u16 values.
std::optional<Field> FieldOf(std::uint16_t optionId);
// Ids that come back from the database but have no place in any block.
bool IsIgnoredOnRead(std::uint16_t optionId);

// The value of a field in the block, zero-extended to 64 bits.
std::uint64_t ReadField(const ItemOptionBlock& block, const Field& field);
// Puts a value into its field, cut to the field's width; a part of a byte or word keeps the
// block's other bits.
void WriteField(ItemOptionBlock& block, const Field& field, std::uint64_t value);

// A counted list: a count byte, then eight (u8 type, u16 value) pairs.
inline constexpr int kListPairs = 8;
inline constexpr std::size_t kCountedListSize = 1 + 3 * kListPairs;
using CountedList = std::span<const std::uint8_t, kCountedListSize>;
// The list of a block at offset.
CountedList CountedListAt(const ItemOptionBlock& block, std::uint8_t offset);

// The (id, value) rows of a counted list with its first id: the count, then pair k (type and
// value) only when the count reaches 2k + 2.
struct OptionValue {
    std::uint16_t id;
    std::uint64_t value;
};
std::vector<OptionValue> CountedListValues(CountedList list, std::uint16_t firstId);

// A zeroed block with the defaults of the class.
ItemOptionBlock DefaultBlock(std::uint32_t itemClass);

}  // namespace ItemOptionLayout
