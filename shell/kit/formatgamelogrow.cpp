/*
 * Turns a game-log row into readable text: a table maps each log type to the list of row values
 * its description needs, and the GameLog text table supplies the format for that type.
 * FormatGameLogRow looks the type up and gathers the values through Value, which either reads raw
 * fields or turns ids into names with the shared lookup helpers; FormatRow then fills the format.
 * Types with no entry fall back to fixed texts for undone and guild-undone types, or to an
 * unknown-type text. FormatGuildLogRow tries its own small table first and then takes the general
 * path.
 */
#include "shell/kit/formatgamelogrow.h"

#include <algorithm>
#include <vector>

#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "shell/kit/formhelpers.h"

namespace {

// What fills one conversion of a description.
enum class Arg {
    MapName,
    X,
    Y,
    CharNo,
    TargetCharNo,
    TargetId,
    ItemKey,
    Int1,
    Int2,
    Int3,
    BigInt1,
    Question,
    Zero,
    MobOfInt1,
    MobOfInt2,
    SkillOfInt1,
    GoodsOfInt2,
    AbStateOfTargetId,
    TitleOfInt2Int3,
    ItemOfTargetId,
    ItemOfInt1,
    ItemOfTargetCharNo,
    // Slot args use layout 0; the Wide ones use layout 1, which splits the slot word at bit 10
    // instead of bit 12.
    SlotOfInt1,
    SlotOfInt2,
    WideSlotOfInt1,
    WideSlotOfInt2,
    // The five parts of Int3 read as a packed date-time, lowest bits first.
    Int3Part0,
    Int3Part1,
    Int3Part2,
    Int3Part3,
    Int3Part4,
    SuccessOfInt3,
    AgreeOfInt1,
    BigInt1LessItemKey,
};

// One entry serves every type in types; args lists the values in the order the format's
// conversions take them.
struct Description {
    std::vector<int> types;
    std::vector<Arg> args;
};

using enum Arg;
const std::vector<Description>& Descriptions() {
    // Built once on the first call; Find takes the first entry holding a type, so if a type
    // appeared in two entries only the earlier one would be used.
    static const std::vector<Description> table = {
        {{0, 1, 2, 3, 17, 18, 601, 603, 604, 607}, {}},
        {{10}, {MapName, X, Y, BigInt1}},
        {{11, 88}, {MapName, X, Y, Int1, Int2, BigInt1}},
        {{15, 16}, {MapName, X, Y, Int1, ItemKey, BigInt1}},
        {{20, 55}, {MapName, X, Y, TargetCharNo, TargetId, Int1}},
        {{21, 32, 62, 65}, {MapName, X, Y, Int1, Int2}},
        {{25}, {Question, Zero, Zero, Int1, Int2}},
        {{26}, {MapName, X, Y}},
        {{30, 31}, {MapName, X, Y, Int1, BigInt1}},
        {{40, 41}, {MapName, X, Y, TargetCharNo, Int1, Int2}},
        {{42}, {MapName, X, Y, MobOfInt1}},
        {{43, 44}, {MapName, X, Y, MobOfInt1, BigInt1}},
        {{45}, {MobOfInt1, Int2, Int3}},
        {{50, 51}, {MapName, X, Y, SkillOfInt1, Int2}},
        {{52}, {MapName, X, Y, SkillOfInt1, Int2, Int3}},
        {{56, 60, 61, 64}, {MapName, X, Y, Int1}},
        {{57},
         {TargetId, Int1, Int3Part0, Int3Part1, Int3Part2, Int3Part3, Int3Part4, ItemKey, Int2}},
        {{58}, {TargetId, Int1, Int2}},
        {{63}, {MapName, X, Y, Int1, TargetId, ItemKey, Int2}},
        {{66}, {MapName, X, Y, Int1, Int2, SuccessOfInt3}},
        {{69}, {ItemKey, ItemOfTargetId, Int1}},
        {{70, 71, 510, 511}, {MapName, X, Y, ItemKey, Int1, Int2, TargetId}},
        {{72}, {ItemOfTargetId, Int1, Int3, ItemKey, SlotOfInt2}},
        {{73}, {Int1, Int3, ItemKey, SlotOfInt2}},
        {{74}, {TargetCharNo, ItemOfTargetId, Int1, ItemKey}},
        {{75}, {MapName, X, Y, ItemOfTargetId, ItemKey, Int1, SlotOfInt2, Int3}},
        {{76}, {ItemKey, SlotOfInt1, SlotOfInt2}},
        {{77, 78, 516, 517}, {ItemKey, Int1, Int2}},
        {{79}, {ItemOfTargetId, ItemKey, SlotOfInt1}},
        {{80, 81, 519, 520}, {MapName, X, Y, ItemKey, Int1, Int2}},
        {{82}, {MapName, X, Y, ItemKey, Int1, Int2, Int3, TargetId, TargetCharNo}},
        {{83}, {ItemKey, ItemOfTargetId, Int1, Int2, Int3}},
        {{84}, {ItemKey, BigInt1, MobOfInt1}},
        {{85}, {MapName, X, Y, TargetId, ItemKey, Int1, MobOfInt2}},
        {{86, 87}, {MapName, X, Y, ItemOfTargetId, ItemKey, BigInt1, Int1, Int2, Int3}},
        {{89}, {ItemKey, ItemOfInt1, Int2}},
        {{90}, {ItemKey}},
        {{91, 92}, {TargetCharNo, ItemKey, ItemOfTargetId, Int1, Int2, Int3, BigInt1}},
        {{93}, {ItemKey, ItemOfTargetId, BigInt1, ItemOfTargetCharNo, Int1, Int2, Int3}},
        {{94, 95}, {Int1, Int2, BigInt1}},
        {{96, 97}, {Int1, BigInt1, ItemKey}},
        {{98}, {ItemKey, BigInt1, Int1}},
        {{100, 101}, {MapName, X, Y, Int1, Int2, Int3}},
        {{120, 121}, {MapName, X, Y, TargetCharNo}},
        {{130, 131}, {MapName, X, Y, TargetId, TargetCharNo}},
        {{140}, {TargetId, CharNo, Int1, BigInt1}},
        {{141}, {TargetId, MapName}},
        {{170}, {Int1, Int2, BigInt1}},
        {{190}, {Int1, GoodsOfInt2}},
        {{280, 281}, {Int1, ItemKey, BigInt1, BigInt1LessItemKey}},
        {{282}, {Int1, ItemKey, ItemOfTargetId}},
        {{283}, {Int1, AbStateOfTargetId}},
        {{284}, {Int1, Int2, Int3}},
        {{285, 286}, {Int1, TargetId}},
        {{287}, {Int1, TitleOfInt2Int3}},
        {{512}, {ItemOfTargetId, Int1, Int3, ItemKey, WideSlotOfInt2}},
        {{513}, {Int1, Int3, ItemKey, WideSlotOfInt2}},
        {{514}, {MapName, X, Y, ItemOfTargetId, ItemKey, Int1, WideSlotOfInt2, Int3}},
        {{515}, {ItemKey, WideSlotOfInt1, WideSlotOfInt2}},
        {{518}, {ItemOfTargetId, ItemKey, WideSlotOfInt1}},
        {{600, 605, 606, 608}, {CharNo, TargetCharNo}},
        {{602}, {AgreeOfInt1, CharNo, TargetCharNo}},
    };
    return table;
}

// Types 110 to 115 inclusive and the listed ones; FormatGameLogRow asks only after the description
// table has no entry.
bool IsUndone(int type) {
    constexpr int kUndone[] = {200, 250, 270, 300, 310, 320, 330, 400, 500};
    return (type >= 110 && type <= 115) || std::ranges::find(kUndone, type) != std::end(kUndone);
}

// Both ranges are inclusive: 142 to 146 and 160 to 163.
bool IsGuildUndone(int type) {
    return (type >= 142 && type <= 146) || (type >= 160 && type <= 163);
}

// Only the low 16 bits of the slot reach the helper, and its text is copied into the returned
// string before a later call can overwrite it.
std::string SlotText(std::int32_t slot, int layout) {
    return GetStoragePosText(static_cast<std::uint16_t>(slot), layout);
}

// The low 16 bits of the state name it, so 70000 looks up 4464; without a name the text reads
// ?-STATE(n) with that 16-bit number.
std::string AbStateText(std::int32_t state) {
    const auto id = static_cast<std::uint16_t>(state);
    return GetAbStateName(id).value_or(FormatText("?-STATE(%u)", id));
}

RowValue Value(Arg arg, const GameLogRow& row) {
    // Every numeric arg goes through this lambda, so the RowValue holds a long long whatever the
    // field's width.
    auto number = [](long long value) { return RowValue(value); };
    switch (arg) {
        case MapName:
            return row.mapName;
        case X:
            return number(row.x);
        case Y:
            return number(row.y);
        case CharNo:
            return number(row.charNo);
        case TargetCharNo:
            return number(row.targetCharNo);
        case TargetId:
            return number(row.targetId);
        case ItemKey:
            return number(row.itemKey);
        case Int1:
            return number(row.int1);
        case Int2:
            return number(row.int2);
        case Int3:
            return number(row.int3);
        case BigInt1:
            return number(row.bigInt1);
        case Question:
            return std::string("?");
        case Zero:
            return number(0);
        case MobOfInt1:
            // Masking keeps the low 16 bits: int1 0x00010005 names mob 5.
            return GetMobText(static_cast<std::uint32_t>(row.int1) & 0xFFFF);
        case MobOfInt2:
            return GetMobText(static_cast<std::uint32_t>(row.int2) & 0xFFFF);
        case SkillOfInt1:
            return GetSkillText(static_cast<std::uint32_t>(row.int1) & 0xFFFF);
        case GoodsOfInt2:
            return GetGoodsText(static_cast<std::uint32_t>(row.int2));
        case AbStateOfTargetId:
            return AbStateText(row.targetId);
        case TitleOfInt2Int3:
            // Only the low byte of each of int2 and int3 passes to the title lookup.
            return GetCharacterTitleName(static_cast<std::uint8_t>(row.int2),
                                         static_cast<std::uint8_t>(row.int3));
        case ItemOfTargetId:
            // Copied at once because the helper reuses one buffer: type 93 reads two item names,
            // and without the copy both would show the last one read.
            return std::string(GetItemNameText(row.targetId));
        case ItemOfInt1:
            return std::string(GetItemNameText(row.int1));
        case ItemOfTargetCharNo:
            return std::string(GetItemNameText(row.targetCharNo));
        case SlotOfInt1:
            return SlotText(row.int1, 0);
        case SlotOfInt2:
            return SlotText(row.int2, 0);
        case WideSlotOfInt1:
            return SlotText(row.int1, 1);
        case WideSlotOfInt2:
            return SlotText(row.int2, 1);
        case Int3Part0:
            // Bit fields of int3: bits 0–7, 8–12, 13–18, 19–24 and 25–31, so int3 0x105 gives 5
            // and 1 for the first two.
            return number(static_cast<std::uint32_t>(row.int3) & 0xFF);
        case Int3Part1:
            return number(static_cast<std::uint32_t>(row.int3) >> 8 & 0x1F);
        case Int3Part2:
            return number(static_cast<std::uint32_t>(row.int3) >> 13 & 0x3F);
        case Int3Part3:
            return number(static_cast<std::uint32_t>(row.int3) >> 19 & 0x3F);
        case Int3Part4:
            return number(static_cast<std::uint32_t>(row.int3) >> 25 & 0x7F);
        case SuccessOfInt3:
            // Any nonzero int3 counts as success.
            return std::string(row.int3 != 0 ? "Success" : "Failed");
        case AgreeOfInt1:
            // Only exactly 1 reads AGREE; 0, 2 or any other value reads FORCE.
            return std::string(row.int1 == 1 ? "AGREE" : "FORCE");
        case BigInt1LessItemKey:
            // The subtraction is done as unsigned to avoid signed overflow: bigInt1 100 and
            // itemKey 30 give 70, while 30 less 100 wraps and comes back as -70.
            return number(static_cast<long long>(static_cast<std::uint64_t>(row.bigInt1) -
                                                 static_cast<std::uint64_t>(row.itemKey)));
    }
    // Reached only by a value outside the enumerators, since every case returns.
    return number(0);
}

// The description of the row's type in the table; null when the table has none.
const Description* Find(const std::vector<Description>& table, int type) {
    // A linear search over the entries and their type lists.
    const auto found = std::ranges::find_if(table, [&](const Description& d) {
        return std::ranges::find(d.types, type) != d.types.end();
    });
    return found == table.end() ? nullptr : &*found;
}

std::string Describe(const CTextTable& gameLog, const GameLogRow& row,
                     const Description& description) {
    // The format is GameLog text 1000 + type, so type 10 reads text 1010; an empty text stops
    // before any value is gathered.
    const std::string& format = gameLog.GetText(static_cast<std::uint32_t>(row.type) + 1000);
    if (format.empty()) return {};
    std::vector<RowValue> values;
    // Values follow the description's args order, one per conversion.
    for (Arg arg : description.args) values.push_back(Value(arg, row));
    return FormatRow(format, values);
}

// The guild storage and guild money rows that only the guild log describes.
const std::vector<Description>& GuildDescriptions() {
    // Checked only by FormatGuildLogRow; these types are absent from the general table and its
    // undone ranges, so the game log reports them as unknown.
    static const std::vector<Description> table = {
        {{171, 173}, {TargetId, ItemKey, BigInt1}},
        {{172}, {TargetId, Int2, Int3}},
        {{174}, {Int1, Int2, TargetId, Int3}},
    };
    return table;
}

}  // namespace

std::string FormatGameLogRow(const CTextTable& gameLog, const GameLogRow& row) {
    // The order is a description first, then the undone types, then the guild-undone ones, and
    // last the unknown text with the type in decimal.
    if (const Description* description = Find(Descriptions(), row.type))
        return Describe(gameLog, row, *description);
    if (IsUndone(row.type)) return "UNDONE";
    if (IsGuildUndone(row.type)) return "GUILD-UNDONE";
    return FormatText("UNKNOWNED LOG TYPE=%d", row.type);
}

std::string FormatGuildLogRow(const CTextTable& gameLog, const GameLogRow& row) {
    // The guild table is tried first; every other type takes the general path unchanged.
    if (const Description* description = Find(GuildDescriptions(), row.type))
        return Describe(gameLog, row, *description);
    return FormatGameLogRow(gameLog, row);
}
