// The option rows of an item by its class: how each row shows its part of the option block, how
// a typed value goes back into the block, and the change line a changed row leaves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/db/dbrecords.h"

// How a row's value sits in the block.
enum class PropertyKind : std::uint8_t {
    Fixed,  // a text of its own; not read back
    U8,
    U16,
    U32,  // shown signed
    I32,
    U64,
    Float,
    Bit0,         // bit 0 of the byte
    Count7,       // bits 1-7 of the byte: a count of used list entries
    LowNibble,    // bits 0-3 of the byte: a count of used chest entries
    HighNibble,   // bits 4-7 of the byte
    Low15,        // bits 0-14 of the u16
    DeleteTime,   // a packed date-time
    OptionType,   // the u8 type of a counted-list entry
    OptionValue,  // the u16 value of a counted-list entry
    MobName,      // the u16 monster id of a monster slot, shown and typed as the name
    MobKills,     // bits 0-27 of the slot's u32 counter
    MobReserved,  // bits 28-31 of the slot's u32 counter
    Title,        // the weapon title text
    MapId,        // the u16 map id of a portal entry, shown with the map's name
};

struct PropertyRow {
    std::string label;
    PropertyKind kind = PropertyKind::Fixed;
    std::uint8_t offset = 0;
    // The most a count may hold; a list or chest entry's number for "(Unuse)" texts.
    int limit = 0;
    int entry = -1;
    // Offset of the count byte that decides whether the entry is used; -1 none.
    int countOffset = -1;
    PropertyKind countKind = PropertyKind::U8;
    // The change line with %s for the old and the new value texts; empty for none.
    std::string change;
    std::string fixed;
};

class ItemProperties {
public:
    // The rows of an item class, in list order.
    static std::vector<PropertyRow> RowsOf(std::uint32_t itemClass);
    static std::string Show(const PropertyRow& row, const ItemOptionBlock& block);
    // Puts the typed text into the block; the reason when the text does not fit the row.
    static std::optional<std::string> Take(const PropertyRow& row, std::string_view text,
                                           ItemOptionBlock& block);
    // The change lines of the rows between two blocks, in row order, then one line per option
    // entry whose type or value changed.
    static std::vector<std::string> ChangeLines(const std::vector<PropertyRow>& rows,
                                                const ItemOptionBlock& before,
                                                const ItemOptionBlock& after);
};
