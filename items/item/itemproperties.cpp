/*
 * Describes the byte layout of an item's option block for each item class as a list of property
 * rows and converts between that block and text. Each row holds a label, a value kind, a byte
 * offset, an optional change format, an optional upper limit, and, for list entries, its index and
 * where its list's count is kept. RowsOf picks the rows for a class. Show renders one row from the
 * block. Take parses edited text back into the block and returns an error phrase, or nothing on
 * success. ChangeLines compares a before block with an after block and produces the log lines for
 * the rows that differ. All reads and writes copy bytes at the row's offset and do not check that
 * offset against the block's size.
 */
#include "items/item/itemproperties.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/data/mobdatabox.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/itemlot.h"
#include "items/item/packeddatetime.h"

namespace {

using Kind = PropertyKind;

// A monster id of 0xFFFF marks an empty monster slot; TakeMob, Take and ChangeLines all test for
// it.
constexpr std::uint16_t kNoMob = 0xFFFF;
// A slot's dword keeps the kill count in its low 28 bits and the reserved value in its top 4. For
// example, 0x30000005 reads as 5 kills and reserved 3.
constexpr std::uint32_t kKillBits = 0x0FFFFFFF;
constexpr int kOptionEntries = 8, kPortalEntries = 10, kChestEntries = 8, kMobSlots = 3;
constexpr std::uint8_t kTitleOffset = 23;
// At most 16 title bytes are copied into a 17-byte field that is cleared first, so a zero always
// follows the title.
constexpr std::size_t kTitleChars = 16, kTitleField = 17;
// The stored option type byte indexes this table directly: 0 is STR and 4 is MEN.
constexpr std::array<const char*, 5> kOptionNames = {"STR", "CON", "DEX", "INT", "MEN"};

// Copying bytes makes a read at any offset well defined whatever its alignment. offset + sizeof(T)
// must lie within the block.
template <class T>
T Read(const ItemOptionBlock& block, std::size_t offset) {
    T value;
    std::memcpy(&value, block.data() + offset, sizeof value);
    return value;
}

template <class T>
void Write(ItemOptionBlock& block, std::size_t offset, T value) {
    std::memcpy(block.data() + offset, &value, sizeof value);
}

// The offset is narrowed to one byte, so rows reach only bytes 0 through 255. An empty change
// format means ChangeLines writes no line for the row.
PropertyRow Row(std::string label, Kind kind, int offset, std::string change = {}) {
    PropertyRow row;
    row.label = std::move(label);
    row.kind = kind;
    row.offset = static_cast<std::uint8_t>(offset);
    row.change = std::move(change);
    return row;
}

// Lowers the most the row accepts. For example, the option count's seven bits allow 127, but the
// limit of 8 caps it at the number of entries.
PropertyRow Limited(PropertyRow row, int limit) {
    row.limit = limit;
    return row;
}

// Makes the row an entry of a list: it counts as used only while its index is below the count read
// at countOffset with countKind.
PropertyRow Entry(PropertyRow row, int entry, int countOffset, Kind countKind) {
    row.entry = entry;
    row.countOffset = countOffset;
    row.countKind = countKind;
    return row;
}

// A row with only a text to show. Take accepts anything for it and changes nothing.
PropertyRow Fixed(std::string label, std::string text) {
    PropertyRow row = Row(std::move(label), Kind::Fixed, 0);
    row.fixed = std::move(text);
    return row;
}

// The rows of a counted option list: the identify flag, the count and the eight entries.
void AddOptionRows(std::vector<PropertyRow>& rows, int offset) {
    rows.push_back(Row("Identify", Kind::Bit0, offset, "Identify(%s -> %s), "));
    rows.push_back(Limited(Row("Option Count", Kind::Count7, offset, "Option Count(%s -> %s), "),
                           kOptionEntries));
    for (int n = 0; n < kOptionEntries; ++n) {
        // Entry n has its type byte at offset+1+3n and its two-byte value right after it. With
        // offset 17, entry 0 uses bytes 18 to 20 and entry 7 uses bytes 39 to 41. The count shares
        // byte offset with the identify bit. These rows have no change format because ChangeLines
        // reports type and value as pairs.
        rows.push_back(
            Entry(Row(FormatText("Option type  %d", n), Kind::OptionType, offset + 1 + 3 * n), n,
                  offset, Kind::Count7));
        rows.push_back(
            Entry(Row(FormatText("Option value %d", n), Kind::OptionValue, offset + 2 + 3 * n), n,
                  offset, Kind::Count7));
    }
}

// Three consecutive bytes: upgrade, strengthen and fail count.
void AddUpgradeRows(std::vector<PropertyRow>& rows, const char* name, int offset) {
    rows.push_back(Row(FormatText("%s upgrade", name), Kind::U8, offset, "upgrade(%s -> %s), "));
    rows.push_back(
        Row(FormatText("%s strengthen", name), Kind::U8, offset + 1, "strengthen(%s -> %s), "));
    rows.push_back(Row(FormatText("%s fail count", name), Kind::U8, offset + 2,
                       "upgradefailcount(%s -> %s), "));
}

// Delete time fills bytes 0 to 3 and the upgrade bytes fill 4 to 6. The five stat words sit at 7,
// 9, 11, 13 and 15, ending at byte 16, just before the option list at 17.
std::vector<PropertyRow> AmuletRows() {
    std::vector<PropertyRow> rows;
    AddUpgradeRows(rows, "Amulet", 4);
    int offset = 7;
    for (const char* stat : {"IOS_STR", "IOS_CON", "IOS_DEX", "IOS_INT", "IOS_MEN"}) {
        rows.push_back(Row(stat, Kind::U16, offset, "upgradeopton[](%s -> %s), "));
        offset += 2;
    }
    rows.push_back(Row("Delete time", Kind::DeleteTime, 0, "Delete time(%s -> %s), "));
    AddOptionRows(rows, 17);
    return rows;
}

std::vector<PropertyRow> WeaponRows() {
    std::vector<PropertyRow> rows;
    AddUpgradeRows(rows, "Weapon", 0);
    for (int n = 0; n < kMobSlots; ++n) {
        // The slots start at 3, 9 and 15. Each slot has a two-byte monster id followed by a dword
        // that holds both the kill count and the reserved bits, so the slots end at byte 20,
        // before the title at 23.
        const int slot = 3 + 6 * n;
        rows.push_back(
            Row(FormatText("Mob #%d id", n), Kind::MobName, slot, "MonsterID(%s -> %s), "));
        rows.push_back(Row(FormatText("Mob #%d Killed", n), Kind::MobKills, slot + 2,
                           "Kill Count(%s -> %s), "));
        // Shares offset slot+2 with the kill count; the two are kept apart by the kKillBits mask.
        rows.push_back(Row(FormatText("Mob #%d reserved", n), Kind::MobReserved, slot + 2));
    }
    rows.push_back(Row("Title", Kind::Title, kTitleOffset, "User Title(%s -> %s), "));
    rows.push_back(Row("Delete time", Kind::DeleteTime, 40, "Delete time(%s -> %s), "));
    AddOptionRows(rows, 44);
    return rows;
}

// The upgrade bytes fill 0 to 2, delete time fills 3 to 6, and the option list starts at 7.
std::vector<PropertyRow> GearRows(const char* name) {
    std::vector<PropertyRow> rows;
    AddUpgradeRows(rows, name, 0);
    rows.push_back(Row("Delete time", Kind::DeleteTime, 3, "Delete time(%s -> %s), "));
    AddOptionRows(rows, 7);
    return rows;
}

// The coordinates and the direction are kept as floats but typed as whole numbers: a word each,
// a byte the direction.
std::vector<PropertyRow> FurnitureRows() {
    // The floats sit at bytes 7, 11, 15 and 19, after the placed bit in byte 0, the furniture id
    // at bytes 1 and 2, and delete time at bytes 3 to 6. The direction is capped at 255.
    return {Row("Furniture LocX", Kind::Float, 7, "LocX(%s -> %s), "),
            Row("Furniture LocY", Kind::Float, 11, "LocY(%s -> %s), "),
            Row("Furniture LocZ", Kind::Float, 15, "LocZ(%s -> %s), "),
            Limited(Row("Furniture Direct", Kind::Float, 19, "Direct(%s -> %s), "), 0xFF),
            Row("Furniture IsPlaced", Kind::Bit0, 0, "IsPlaced(%s -> %s), "),
            Row("Furniture furnicherID", Kind::U16, 1, "furnicherID(%s -> %s), "),
            Row("Furniture deletetime", Kind::DeleteTime, 3, "Delete time(%s -> %s), ")};
}

std::vector<PropertyRow> PortalRows() {
    std::vector<PropertyRow> rows{
        Limited(Row("Num of Portal", Kind::U8, 0, "Num of Portal(%s -> %s), "), kPortalEntries)};
    for (int n = 0; n < kPortalEntries; ++n) {
        // Each entry is 10 bytes, starting at 1+10n: a two-byte map id, then X and Y as four bytes
        // each, so entry 9 ends at byte 100. The doubled %% survives FormatText as %s, giving
        // formats like "#3 MapID %s -> %s, " for Fill.
        const int entry = 1 + 10 * n;
        rows.push_back(Entry(Row(FormatText("#%d Map ID", n), Kind::MapId, entry,
                                 FormatText("#%d MapID %%s -> %%s, ", n)),
                             n, 0, Kind::U8));
        rows.push_back(Entry(Row(FormatText("#%d Map X", n), Kind::I32, entry + 2,
                                 FormatText("#%d MapX %%s -> %%s, ", n)),
                             n, 0, Kind::U8));
        rows.push_back(Entry(Row(FormatText("#%d Map Y", n), Kind::I32, entry + 6,
                                 FormatText("#%d MapY %%s -> %%s, ", n)),
                             n, 0, Kind::U8));
    }
    return rows;
}

std::vector<PropertyRow> ChestRows() {
    // The count in the low nibble of byte 0 is capped at 8, and the high nibble holds the flag.
    // The eight-byte keys start at 1+8n.
    std::vector<PropertyRow> rows{
        Limited(Row("Num of chest item", Kind::LowNibble, 0, "Num of chest item(%s -> %s)"),
                kChestEntries),
        Row("flag", Kind::HighNibble, 0, "flag(%s -> %s)")};
    for (int n = 0; n < kChestEntries; ++n)
        rows.push_back(Entry(Row(FormatText("#%d Item Key", n), Kind::U64, 1 + 8 * n,
                                 FormatText("#%d Item key(%%s -> %%s)", n)),
                             n, 0, Kind::LowNibble));
    return rows;
}

// A number kind's value in the block, widened.
long long NumberOf(Kind kind, const ItemOptionBlock& block, std::size_t offset) {
    // Bit kinds read only the byte at the offset. For example, byte 0x11 gives Bit0 1, Count7 8,
    // LowNibble 1 and HighNibble 1. Kinds that are not numbers give 0.
    switch (kind) {
        case Kind::U8:
            return Read<std::uint8_t>(block, offset);
        case Kind::U16:
        case Kind::OptionValue:
        case Kind::MapId:
            return Read<std::uint16_t>(block, offset);
        case Kind::U32:
            return Read<std::int32_t>(block, offset);
        case Kind::I32:
            return Read<std::int32_t>(block, offset);
        case Kind::Bit0:
            return block[offset] & 1;
        case Kind::Count7:
            return block[offset] >> 1;
        case Kind::LowNibble:
            return block[offset] & 0x0F;
        case Kind::HighNibble:
            return block[offset] >> 4;
        case Kind::Low15:
            return Read<std::uint16_t>(block, offset) & 0x7FFF;
        case Kind::OptionType:
            return block[offset];
        case Kind::MobKills:
            return Read<std::uint32_t>(block, offset) & kKillBits;
        case Kind::MobReserved:
            return Read<std::uint32_t>(block, offset) >> 28;
        default:
            return 0;
    }
}

// The least and most a number kind holds.
std::pair<long long, long long> RangeOf(const PropertyRow& row) {
    long long most = 0;
    // Kinds that are not listed keep the range 0 to 0. Float rows take whole numbers up to 0xFFFF
    // unless limited.
    switch (row.kind) {
        case Kind::U8:
            most = 0xFF;
            break;
        case Kind::U16:
        case Kind::OptionValue:
        case Kind::MapId:
        case Kind::Float:
            most = 0xFFFF;
            break;
        case Kind::U32:
            return {std::numeric_limits<std::int32_t>::min(), 0xFFFFFFFFLL};
        case Kind::I32:
            return {std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max()};
        case Kind::Bit0:
            most = 1;
            break;
        case Kind::Count7:
            most = 0x7F;
            break;
        case Kind::LowNibble:
        case Kind::HighNibble:
        case Kind::MobReserved:
            most = 0x0F;
            break;
        case Kind::Low15:
            most = 0x7FFF;
            break;
        case Kind::MobKills:
            most = kKillBits;
            break;
        default:
            break;
    }
    // A limit is applied only when it is positive, and only ever lowers the most.
    return {0, row.limit > 0 ? std::min<long long>(most, row.limit) : most};
}

// Take has already checked the value against RangeOf. Each partial kind keeps the bits of the byte
// or dword it does not own. For example, writing Count7 3 into byte 0x01 gives 0x07, so the
// identify bit survives.
void PutNumber(const PropertyRow& row, ItemOptionBlock& block, long long value) {
    const std::size_t at = row.offset;
    const auto byte = static_cast<std::uint8_t>(value);
    switch (row.kind) {
        case Kind::U8:
            block[at] = byte;
            break;
        case Kind::U16:
        case Kind::OptionValue:
        case Kind::MapId:
            Write(block, at, static_cast<std::uint16_t>(value));
            break;
        case Kind::U32:
        case Kind::I32:
            Write(block, at, static_cast<std::uint32_t>(value));
            break;
        case Kind::Bit0:
            block[at] = static_cast<std::uint8_t>((block[at] & 0xFE) | byte);
            break;
        case Kind::Count7:
            block[at] = static_cast<std::uint8_t>((block[at] & 0x01) | byte << 1);
            break;
        case Kind::LowNibble:
            block[at] = static_cast<std::uint8_t>((block[at] & 0xF0) | byte);
            break;
        case Kind::HighNibble:
            block[at] = static_cast<std::uint8_t>((block[at] & 0x0F) | byte << 4);
            break;
        case Kind::Low15: {
            const auto old = Read<std::uint16_t>(block, at);
            // Keeps the top bit of the word; only the low 15 bits change.
            Write(block, at, static_cast<std::uint16_t>((old & 0x8000) | value));
            break;
        }
        case Kind::MobKills: {
            const auto old = Read<std::uint32_t>(block, at);
            Write(block, at, static_cast<std::uint32_t>((old & ~kKillBits) | value));
            break;
        }
        case Kind::MobReserved: {
            const auto old = Read<std::uint32_t>(block, at);
            Write(block, at, static_cast<std::uint32_t>((old & kKillBits) | value << 28));
            break;
        }
        case Kind::Float:
            // The whole number is stored as a float, so a typed 12 is kept as 12.0.
            Write(block, at, static_cast<float>(value));
            break;
        default:
            break;
    }
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The number at the start of the text; what follows it must be nothing or start with a blank
// (the " : name" and " (Unuse)" tails the list shows).
template <class T>
std::optional<T> LeadingNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading '+', so one is removed here first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    // For example, "1234 : name" gives 1234, while "12abc" fails the check below.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) return std::nullopt;
    if (end != text.data() + text.size() && !std::isspace(static_cast<unsigned char>(*end)))
        return std::nullopt;
    return value;
}

// For example, with a stored count of 3, entries 0, 1 and 2 are used and entries 3 to 7 are shown
// as unused.
bool EntryUsed(const PropertyRow& row, const ItemOptionBlock& block) {
    return row.entry < NumberOf(row.countKind, block, static_cast<std::size_t>(row.countOffset));
}

std::string OptionName(std::uint8_t type) {
    // Type bytes of 5 and above have no name.
    return type < kOptionNames.size() ? kOptionNames[type] : "UNKNOWNED";
}

std::string MobNameOf(std::uint16_t id) {
    // A mob missing from the data box falls back to GetMobText. A name that is found is read
    // within its field's size.
    if (id == kNoMob) return "None";
    const MobDataBox::MobDataBoxIndex* entry = g_MobDataBox[id];
    if (!entry) return GetMobText(id);
    return GameTextToUtf8(
        BoundedText(entry->data + MobInfoRecord::kName, MobInfoRecord::kNameSize));
}

std::string TitleOf(const ItemOptionBlock& block) {
    const auto* title = reinterpret_cast<const char*>(block.data() + kTitleOffset);
    return GameTextToUtf8(std::string_view(title, strnlen(title, kTitleField)));
}

// The length is checked in game code-page bytes after conversion. The whole field is cleared
// before the copy, so a shorter title leaves no bytes of the old one.
std::optional<std::string> TakeTitle(std::string_view text, ItemOptionBlock& block) {
    const std::optional<std::string> game = CodePage::ToGame(text);
    if (!game) return "cannot be written in the game's code page";
    if (game->size() > kTitleChars) return "is longer than 16 characters";
    std::memset(block.data() + kTitleOffset, 0, kTitleField);
    std::memcpy(block.data() + kTitleOffset, game->data(), game->size());
    return std::nullopt;
}

std::optional<std::string> TakeMob(const PropertyRow& row, std::string_view text,
                                   ItemOptionBlock& block) {
    const std::string_view name = Trim(text);
    std::uint16_t id = kNoMob;
    // Empty text or "None" empties the slot. Emptying also zeroes the counter dword, so an empty
    // slot never keeps kills.
    if (!name.empty() && name != "None") {
        id = g_MobDataBox.mdb_MobIDByName(name);
        if (id == kNoMob) return "is not a monster's name";
    }
    Write(block, row.offset, id);
    if (id == kNoMob) Write(block, row.offset + 2u, std::uint32_t{0});
    return std::nullopt;
}

std::optional<std::string> TakeOptionType(const PropertyRow& row, std::string_view text,
                                          ItemOptionBlock& block) {
    // Matched case-insensitively against the names only; a typed number is refused.
    std::string upper(Trim(text));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (std::size_t type = 0; type < kOptionNames.size(); ++type) {
        if (upper == kOptionNames[type]) {
            block[row.offset] = static_cast<std::uint8_t>(type);
            return std::nullopt;
        }
    }
    return "is not STR, CON, DEX, INT or MEN";
}

// The value as a change line shows it.
std::string ChangeValue(const PropertyRow& row, const ItemOptionBlock& block) {
    // Unlike Show, there are no "(Unuse)" marks, so changing a list's count does not make its
    // entries' lines differ. A map id also carries its name in parentheses.
    switch (row.kind) {
        case Kind::MapId: {
            const auto id = Read<std::uint16_t>(block, row.offset);
            return FormatText("%d(%s)", id, GetMapName(id).c_str());
        }
        case Kind::MobName:
            return MobNameOf(Read<std::uint16_t>(block, row.offset));
        case Kind::U64:
            return std::to_string(Read<std::uint64_t>(block, row.offset));
        case Kind::Float:
            return FormatText("%f", static_cast<double>(Read<float>(block, row.offset)));
        case Kind::DeleteTime:
            return FormatPackedDateTime(Read<std::uint32_t>(block, row.offset));
        case Kind::Title:
            return TitleOf(block);
        default:
            return std::to_string(NumberOf(row.kind, block, row.offset));
    }
}

// The change text with its two %s replaced by the old and the new value.
std::string Fill(std::string_view change, const std::string& before, const std::string& after) {
    std::string line;
    bool first = true;
    for (std::size_t at = 0; at < change.size(); ++at) {
        // The first %s receives the old value and every later %s the new one. Any other character
        // is copied as it is.
        if (change.compare(at, 2, "%s") == 0) {
            line += first ? before : after;
            first = false;
            ++at;
        } else {
            line += change[at];
        }
    }
    return line;
}

}  // namespace

std::vector<PropertyRow> ItemProperties::RowsOf(std::uint32_t itemClass) {
    // Classes with a lot are a single number at offset 0. Only classes whose lot is None reach the
    // switch on the class number.
    switch (LotOfItemClass(itemClass)) {
        case ItemLot::Byte:
            return {Row("Byte lot", Kind::U8, 0, "lot(%s -> %s)")};
        case ItemLot::Word:
            return {Row("Word lot", Kind::U16, 0, "lot(%s -> %s)")};
        case ItemLot::Dword:
            return {Row("Dwrd lot", Kind::U32, 0, "lot(%s -> %s)")};
        case ItemLot::QuestWord:
            return {Row("Quest Word lot", Kind::U16, 0, "lot(%s -> %s)")};
        case ItemLot::KingdomQuestStep:
            return {Row("KQ Step", Kind::U16, 0, "KQStep(%s -> %s)")};
        case ItemLot::Amount:
            return {Row("Amount", Kind::U32, 0, "Amount(%s -> %s)")};
        case ItemLot::None:
            break;
    }
    switch (itemClass) {
        case 4:
            return AmuletRows();
        case 5:
            return WeaponRows();
        case 6:
            return GearRows("Armor");
        case 7:
            return GearRows("Shield");
        case 8:
            return GearRows("Boot");
        case 9:
            return FurnitureRows();
        case 10:
        case 18:
            // Classes 10 and 18 keep only a delete time at bytes 0 to 3.
            return {Row("Delete time", Kind::DeleteTime, 0, "Delete time(%s -> %s), ")};
        case 11:
        case 16:
        case 17:
            return {Fixed("SkillScroll", "None Attr")};
        case 13:
            return PortalRows();
        case 15:
            return ChestRows();
        case 23:
            // Hunger fills bytes 0 and 1 and delete time fills 2 to 5. The ride number is the low
            // 15 bits of the word at 6.
            return {Row("Hungry point", Kind::U16, 0, "Hungry Point(%s -> %s), "),
                    Row("Delete time", Kind::DeleteTime, 2, "Delete time(%s -> %s), "),
                    Row("Ride Num.", Kind::Low15, 6, "Ride Num(%s -> %s), ")};
        case 26:
            return {Row("CostumCharged", Kind::U32, 0, "CotumCharged(%s -> %s), ")};
        default:
            // An unknown class still gets one row, showing its number.
            return {Fixed("Unknown item type =", std::to_string(itemClass))};
    }
}

std::string ItemProperties::Show(const PropertyRow& row, const ItemOptionBlock& block) {
    // A negative countOffset marks a row that belongs to no list, and such a row always counts as
    // used.
    const bool used = row.countOffset < 0 || EntryUsed(row, block);
    switch (row.kind) {
        case Kind::Fixed:
            return row.fixed;
        case Kind::Float:
            return FormatText("%f", static_cast<double>(Read<float>(block, row.offset)));
        case Kind::DeleteTime:
            return FormatPackedDateTime(Read<std::uint32_t>(block, row.offset));
        case Kind::OptionType:
            return used ? OptionName(block[row.offset]) : "None";
        case Kind::OptionValue:
            return used ? std::to_string(Read<std::uint16_t>(block, row.offset)) : "None";
        case Kind::MobName:
            return MobNameOf(Read<std::uint16_t>(block, row.offset));
        case Kind::Title:
            return TitleOf(block);
        case Kind::MapId: {
            const auto id = Read<std::uint16_t>(block, row.offset);
            return FormatText("%d : %s%s", id, GetMapName(id).c_str(), used ? "" : " (Unuse)");
        }
        case Kind::U64:
            return std::to_string(Read<std::uint64_t>(block, row.offset)) +
                   (used ? "" : " (UNUSE)");
        default:
            return std::to_string(NumberOf(row.kind, block, row.offset)) + (used ? "" : " (Unuse)");
    }
}

std::optional<std::string> ItemProperties::Take(const PropertyRow& row, std::string_view text,
                                                ItemOptionBlock& block) {
    // Each branch checks its text before writing, so a refused text leaves the block unchanged.
    // DeleteTime parsing is also given the value currently stored.
    switch (row.kind) {
        case Kind::Fixed:
            return std::nullopt;
        case Kind::Title:
            return TakeTitle(text, block);
        case Kind::MobName:
            return TakeMob(row, text, block);
        case Kind::OptionType:
            return TakeOptionType(row, text, block);
        case Kind::DeleteTime: {
            const auto value =
                ParsePackedDateTime(Trim(text), Read<std::uint32_t>(block, row.offset));
            if (!value) return "is not a date (yyyy-mm-dd hh:mm), Unuse or Unlimit";
            Write(block, row.offset, *value);
            return std::nullopt;
        }
        case Kind::U64: {
            const auto value = LeadingNumber<std::uint64_t>(text);
            if (!value) return "is not a number";
            Write(block, row.offset, *value);
            return std::nullopt;
        }
        default:
            break;
    }
    // A monster slot without a monster keeps no counter.
    if ((row.kind == Kind::MobKills || row.kind == Kind::MobReserved) &&
        Read<std::uint16_t>(block, row.offset - 2u) == kNoMob)
        return std::nullopt;
    // Number kinds are parsed and then checked against their range. For example, "300" on a U8 row
    // returns "is not within 0 to 255".
    const auto value = LeadingNumber<long long>(text);
    const auto [least, most] = RangeOf(row);
    if (!value) return "is not a number";
    if (*value < least || *value > most)
        return FormatText("is not within %lld to %lld", least, most);
    PutNumber(row, block, *value);
    return std::nullopt;
}

std::vector<std::string> ItemProperties::ChangeLines(const std::vector<PropertyRow>& rows,
                                                     const ItemOptionBlock& before,
                                                     const ItemOptionBlock& after) {
    std::vector<std::string> lines;
    // Option entries have no change format, so they are skipped here and reported by the second
    // pass as pairs.
    for (const PropertyRow& row : rows) {
        if (row.change.empty()) continue;
        // A monster taken off its slot leaves no line.
        if (row.kind == Kind::MobName && Read<std::uint16_t>(after, row.offset) == kNoMob) continue;
        const std::string was = ChangeValue(row, before), is = ChangeValue(row, after);
        if (was != is) lines.push_back(Fill(row.change, was, is));
    }
    // Reports each entry's type and value together. For example, STR 5 changed to CON 5 gives
    // "Option STR,5 -> CON,5), ".
    for (const PropertyRow& row : rows) {
        if (row.kind != Kind::OptionType) continue;
        const std::uint8_t wasType = before[row.offset], isType = after[row.offset];
        const auto wasValue = Read<std::uint16_t>(before, row.offset + 1u);
        const auto isValue = Read<std::uint16_t>(after, row.offset + 1u);
        if (wasType != isType || wasValue != isValue)
            lines.push_back(FormatText("Option %s,%d -> %s,%d), ", OptionName(wasType).c_str(),
                                       wasValue, OptionName(isType).c_str(), isValue));
    }
    return lines;
}
