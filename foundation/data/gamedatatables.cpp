/*
 * Defines the process-wide game data tables, and LoadGameData, which fills them from lists of
 * candidate folders and writes an OK or ERROR line per table to a MsgList. The globals are
 * constructed at the kGameData startup priority but are mostly filled only when LoadGameData runs.
 * The quest box is created there too, after the quest dialog table it is built from. The look-up
 * functions read fixed offsets inside records and convert the game's text to UTF-8. For a missing
 * record they return an empty string, nullopt, zero or a placeholder text.
 */
#include "foundation/data/gamedatatables.h"

#include <cstring>
#include <functional>
#include <initializer_list>

#include "foundation/bytecursor.h"
#include "foundation/data/datafiledigests.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/script/tokenizer.h"
#include "foundation/startuporder.h"

// The process-wide tables, in the order they must be built: the digest registry first, since
// the item box may already load its table (and register its digest) while it is built.
DataFileDigests g_DataFileDigests __attribute__((init_priority(StartupOrder::kGameData)));
// Built with its default path. LoadGameData loads ItemInfo.tvd only when idb_IsLoaded does not
// already hold.
ItemDataBox g_ItemDataBox
    __attribute__((init_priority(StartupOrder::kGameData))) (ItemDataBox::kDefaultPath, true);
MobDataBox g_MobDataBox __attribute__((init_priority(StartupOrder::kGameData))) (-1);
CharacterTitleTable g_CharacterTitleTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_QuestDialogTable __attribute__((init_priority(StartupOrder::kGameData)));
// Null until LoadGameData creates it over the quest dialog table, and null again after
// FreeQuestData.
std::unique_ptr<QuestDataBox> g_pQuestDataBox
    __attribute__((init_priority(StartupOrder::kGameData)));
SkillTables g_SkillTables __attribute__((init_priority(StartupOrder::kGameData)));
AbStateDataBox g_AbStateTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_KingdomQuestTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_ClassNameTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_RaceNameInfoTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_MapInfoTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_ItemShopViewTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_ItemViewInfoTable __attribute__((init_priority(StartupOrder::kGameData)));
TvdFile g_ChargedEffectTable __attribute__((init_priority(StartupOrder::kGameData)));

namespace {

// Folders are joined directly to file names, so each one ends in a slash. Each loader lists them
// in the order they are tried, Data/ first.
constexpr const char* kDataFolder = "Data/";
constexpr const char* kServerFolder = "../Server/9Data/Torvane/";
constexpr const char* kClientFolder = "../Client/Torvane/ressystem/";

// Record fields read by the look-ups.
constexpr std::size_t kTitleGradeSize = 40;
// Each of the four title grades takes 40 bytes, with its name at 4 and its u32 value at 36. Grade
// 2, for example, reads its name at 4 + 80 = 84 and its value at 36 + 80 = 116.
constexpr std::size_t kTitleNameSize = 32;
constexpr std::size_t kTitleValue = 36;
constexpr std::size_t kMapName = 14;
constexpr std::size_t kGoodsName = 4;
constexpr std::size_t kViewName = 2;
// The item view name searched by FindItemViewInfo runs from byte 2 up to the display text at 278,
// so it spans at most 276 bytes.
constexpr std::size_t kViewDisplayText = 278;
constexpr std::size_t kEffectName = 2;

// The NUL-terminated text at offset of a record of a checked table, bounded by the record.
std::string_view FieldText(const std::uint8_t* record, std::size_t offset,
                           std::uint32_t recordSize) {
    // Bounded by the bytes left after offset in a record of the given size. Callers pass the
    // layout size the table was loaded with.
    return BoundedText(record + offset, recordSize - offset);
}

void Report(MsgList& messages, const std::string& line) {
    // A line shows at level 1 only when it starts with ERROR: rfind at position 0 is a prefix
    // test. Every other line shows at level 0.
    messages.ShowMessage(line, line.rfind("ERROR", 0) == 0 ? 1 : 0);
}

// Tries name in each folder in turn until load succeeds.
bool LoadFromFolders(std::initializer_list<const char*> folders, const char* name,
                     const std::function<bool(const std::string&)>& load) {
    // Stops at the first folder whose load succeeds, and returns false only when every folder
    // failed or the list is empty.
    for (const char* folder : folders)
        if (load(std::string(folder) + name)) return true;
    return false;
}

bool LoadTable(TvdFile& table, std::initializer_list<const char*> folders, const char* name,
               TableLayout layout) {
    // A false from LoadChecked, for a missing file or one not matching the layout's format key and
    // record size, moves the search on to the next folder.
    return LoadFromFolders(folders, name, [&](const std::string& path) {
        return table.LoadChecked(path, layout.formatKey, layout.recordSize);
    });
}

}  // namespace

std::string CharacterTitleTable::GetTitleName(std::uint8_t position, std::uint8_t grade) const {
    const std::uint8_t* record = GetRecord(position);
    // A position past the table gives a null record, and any grade above 3 gives an empty name,
    // since only grades 0 to 3 have blocks.
    if (!record || grade > 3) return {};
    return GameTextToUtf8(BoundedText(record + 4 + kTitleGradeSize * grade, kTitleNameSize));
}

std::uint32_t CharacterTitleTable::GetTitleValue(std::uint8_t position, std::uint8_t grade) const {
    const std::uint8_t* record = GetRecord(position);
    if (!record || grade > 3) return 0;
    // Reads the little-endian u32 at 36 + 40 × grade. The same 0 is returned for a missing record
    // or grade.
    return ReadU32le(record + kTitleValue + kTitleGradeSize * grade);
}

std::optional<std::string> AbStateDataBox::asdb_GetName(std::uint16_t stateId) const {
    // Looked up by state ID through asdb_Find, not by position. The name text starts at byte 2 of
    // the record.
    const std::uint8_t* record = asdb_Find(stateId);
    if (!record) return std::nullopt;
    return GameTextToUtf8(FieldText(record, 2, TableLayouts::kAbState.recordSize));
}

// Always returns 1. Failures show only as ERROR lines in messages, so the result says nothing
// about which tables loaded.
int LoadGameData(MsgList& messages) {
    auto reportLoaded = [&messages](bool loaded, const std::string& ok, const std::string& error) {
        Report(messages, loaded ? ok : error);
    };

    // Title data goes through Load rather than LoadChecked, passing the layout's format key and
    // record size itself.
    const bool titles = LoadFromFolders(
        {kDataFolder, kServerFolder}, "CharacterTitleData.tvd", [](const std::string& path) {
            return g_CharacterTitleTable.Load(path, TableLayouts::kCharacterTitle.formatKey,
                                              TableLayouts::kCharacterTitle.recordSize);
        });
    reportLoaded(titles, "OK - 'CharacterTitleData.tvd' Read.",
                 "ERROR - 'CharacterTitleData.tvd' Not found.");

    // The dialog table is also searched in the client folder, between Data/ and the server folder.
    reportLoaded(LoadTable(g_QuestDialogTable, {kDataFolder, kClientFolder, kServerFolder},
                           "QuestDialog.tvd", TableLayouts::kQuestDialog),
                 "OK - 'QuestDialog.tvd' Read.", "ERROR - 'QuestDialog.tvd' Read.");

    // Replaces any earlier box on each call, and is built only after the dialog table load has
    // been tried, because it is made from that table.
    g_pQuestDataBox = std::make_unique<QuestDataBox>(g_QuestDialogTable);
    LoadFromFolders({kDataFolder, kServerFolder}, "QuestData.tvd",
                    [](const std::string& path) { return g_pQuestDataBox->Load(path); });
    // Success is judged by the box holding at least one quest, not by the loader's answer, so a
    // file that loads with no quests reports an error.
    reportLoaded(g_pQuestDataBox->Count() > 0, "OK - 'QuestData.tvd' Read.",
                 "ERROR - 'QuestData.tvd' Read.");

    // The || short-circuits, so an item table that is already loaded is not loaded a second time.
    reportLoaded(g_ItemDataBox.idb_IsLoaded() ||
                     LoadFromFolders({kDataFolder, kServerFolder}, "ItemInfo.tvd",
                                     [](const std::string& path) {
                                         return g_ItemDataBox.idb_LoadItemInfo(path);
                                     }),
                 "OK - 'ItemInfo.tvd' Read.", "ERROR - 'ItemInfo.tvd' Not found.");

    // The file is asked for under the exact spelling mobInfo.tvd, which matters where file names
    // are case-sensitive.
    reportLoaded(
        LoadFromFolders({kDataFolder, kServerFolder}, "mobInfo.tvd",
                        [](const std::string& path) { return g_MobDataBox.mdb_LoadMobInfo(path); }),
        "OK - 'MobInfo.tvd' Read.", "ERROR - 'MobInfo.tvd' Not found.");

    reportLoaded(LoadFromFolders(
                     {kDataFolder, kServerFolder}, "ActiveSkill.tvd",
                     [](const std::string& path) { return g_SkillTables.LoadActiveSkill(path); }),
                 "OK - 'ActiveSkill.tvd' Read.", "ERROR - 'ActiveSkill.tvd' Not found.");
    reportLoaded(LoadFromFolders(
                     {kDataFolder, kServerFolder}, "PassiveSkill.tvd",
                     [](const std::string& path) { return g_SkillTables.LoadPassiveSkill(path); }),
                 "OK - 'PassiveSkill.tvd' Read.", "ERROR - 'PassiveSkill.tvd' Not found.");
    // The skill view is looked for only in Data/ and the client folder. Its loader is also handed
    // messages.
    reportLoaded(LoadFromFolders({kDataFolder, kClientFolder}, "PassiveSkillView.tvd",
                                 [&messages](const std::string& path) {
                                     return g_SkillTables.LoadPassiveSkillView(path, messages);
                                 }),
                 "OK - 'PassiveSkillView.tvd' Read.", "ERROR - 'PassiveSkillView.tvd' Not found.");

    const bool abStates =
        LoadFromFolders({kDataFolder, kServerFolder}, "AbState.tvd", [](const std::string& path) {
            return g_AbStateTable.asdb_Load(path, TableLayouts::kAbState.formatKey,
                                            TableLayouts::kAbState.recordSize);
        });
    // AbState writes a line only on failure; a successful load reports nothing.
    if (!abStates) Report(messages, "ERROR - 'AbState.tvd' Not found.");

    struct Plain {
        TvdFile& table;
        const char* name;
        TableLayout layout;
    };
    // Each of these four tables is searched in Data/ and then the server folder. All get the same
    // line shape.
    for (const Plain& plain :
         {Plain{g_KingdomQuestTable, "KingdomQuest.tvd", TableLayouts::kKingdomQuest},
          Plain{g_ClassNameTable, "ClassName.tvd", TableLayouts::kClassName},
          Plain{g_RaceNameInfoTable, "RaceNameInfo.tvd", TableLayouts::kRaceNameInfo},
          Plain{g_MapInfoTable, "MapInfo.tvd", TableLayouts::kMapInfo}}) {
        const bool loaded =
            LoadTable(plain.table, {kDataFolder, kServerFolder}, plain.name, plain.layout);
        // The wording 'Read' ends both outcomes. Only the OK or ERROR prefix differs, and that
        // prefix is what Report bases the level on.
        Report(messages, std::string(loaded ? "OK - '" : "ERROR - '") + plain.name + "' Read");
    }
    // The item shop view and item view info tables are looked for only in Data/.
    reportLoaded(LoadTable(g_ItemShopViewTable, {kDataFolder}, "ItemShopView.tvd",
                           TableLayouts::kItemShopView),
                 "OK - 'Data/ItemShopView.tvd' Read", "ERROR - 'Data/ItemShopView.tvd' Read");
    reportLoaded(LoadTable(g_ItemViewInfoTable, {kDataFolder}, "ItemViewInfo.tvd",
                           TableLayouts::kItemViewInfo),
                 "OK - 'Data/ItemViewInfo.tvd' Read", "ERROR - 'Data/ItemViewInfo.tvd' Read");
    reportLoaded(LoadTable(g_ChargedEffectTable, {kDataFolder, kServerFolder}, "ChargedEffect.tvd",
                           TableLayouts::kChargedEffect),
                 "OK - 'Data/ChargedEffect.tvd' Read", "ERROR - 'Data/ChargedEffect.tvd' Read");
    return 1;
}

// After this, g_pQuestDataBox is null until LoadGameData runs again.
void FreeQuestData() { g_pQuestDataBox.reset(); }

std::string GetCharacterTitleName(std::uint8_t position, std::uint8_t grade) {
    return g_CharacterTitleTable.GetTitleName(position, grade);
}

std::optional<std::string> GetAbStateName(std::uint16_t stateId) {
    return g_AbStateTable.asdb_GetName(stateId);
}

namespace {

// A name field of a record of the table at that position.
std::string NameAt(const TvdFile& table, std::uint32_t position, std::size_t offset,
                   std::size_t bytes) {
    // A position past the table, or a record too short to hold offset + bytes, gives an empty
    // string instead of a read.
    if (position >= table.RecordCount() || table.GetRecordSize(position) < offset + bytes)
        return {};
    return GameTextToUtf8(BoundedText(table.GetRecord(position) + offset, bytes));
}

}  // namespace

std::string GetClassNameText(std::uint8_t characterClass) {
    // Class names are 48 bytes at byte 5, so a record needs at least 53 bytes for its name to be
    // read.
    constexpr std::size_t kOffset = 5, kBytes = 48;
    return NameAt(g_ClassNameTable, characterClass, kOffset, kBytes);
}

std::string GetRaceNameText(std::uint8_t race) {
    // Race names are 32 bytes at byte 5, so a record needs at least 37 bytes.
    constexpr std::size_t kOffset = 5, kBytes = 32;
    return NameAt(g_RaceNameInfoTable, race, kOffset, kBytes);
}

std::string GetMapName(std::uint16_t mapId) {
    // Maps are found by ID through FindById, not by position as class and race names are.
    const std::uint8_t* record = g_MapInfoTable.FindById(mapId);
    if (!record) return "UNKNWONED_MAP_ID";
    return GameTextToUtf8(FieldText(record, kMapName, TableLayouts::kMapInfo.recordSize));
}

const std::uint8_t* FindItemShopView(std::uint32_t goodsNumber) {
    // A linear scan comparing each record's leading little-endian u32 with the goods number. The
    // first match wins.
    for (std::uint32_t i = 0; i < g_ItemShopViewTable.RecordCount(); ++i)
        if (ReadU32le(g_ItemShopViewTable.GetRecord(i)) == goodsNumber)
            return g_ItemShopViewTable.GetRecord(i);
    return nullptr;
}

std::optional<std::string> GetGoodsName(std::uint32_t goodsNumber) {
    const std::uint8_t* record = FindItemShopView(goodsNumber);
    if (!record) return std::nullopt;
    return GameTextToUtf8(FieldText(record, kGoodsName, TableLayouts::kItemShopView.recordSize));
}

std::string GetGoodsText(std::uint32_t goodsNumber) {
    // The number prints as signed, so 4294967295 shows as -1.
    const auto number = std::to_string(static_cast<std::int32_t>(goodsNumber));
    const std::optional<std::string> name = GetGoodsName(goodsNumber);
    // Without a record the text gives only the number. With one it reads name(number), for example
    // name(7).
    if (!name) return "Unknowned goods No(" + number + ")";
    return *name + "(" + number + ")";
}

std::string GetMobText(std::uint32_t mobId) {
    // Only the low 16 bits select the mob, so 65537 finds mob 1. The miss text prints the full
    // signed number, while the found text prints the 16-bit ID.
    const auto id = static_cast<std::uint16_t>(mobId);
    const MobDataBox::MobDataBoxIndex* entry = g_MobDataBox[id];
    if (!entry) return "?-MOB(" + std::to_string(static_cast<std::int32_t>(mobId)) + ")";
    return GameTextToUtf8(
               BoundedText(entry->data + MobInfoRecord::kName, MobInfoRecord::kNameSize)) +
           "(" + std::to_string(id) + ")";
}

std::string GetSkillText(std::uint32_t skillId) {
    const auto id = static_cast<std::uint16_t>(skillId);
    const auto number = std::to_string(static_cast<std::int32_t>(skillId));
    // Active skills are tried before passive ones, so an ID present in both is named as active.
    // Each kind prefix ends in a space ready for the name.
    for (const auto& [table, kind] : {std::pair{&g_SkillTables.active, "Active "},
                                      std::pair{&g_SkillTables.passive, "Passive "}}) {
        if (const std::uint8_t* record = table->File().FindById(id))
            return kind + GameTextToUtf8(table->Name(record)) + "(" + number + ")";
    }
    return "?-SKILL(" + number + ")";
}

const std::uint8_t* FindItemViewInfo(std::string_view gameName) {
    for (std::uint32_t i = 0; i < g_ItemViewInfoTable.RecordCount(); ++i) {
        const std::uint8_t* record = g_ItemViewInfoTable.GetRecord(i);
        // The whole name field must equal gameName exactly, and the first matching record is
        // returned.
        if (BoundedText(record + kViewName, kViewDisplayText - kViewName) == gameName)
            return record;
    }
    return nullptr;
}

std::optional<std::string> GetChargedEffectName(std::uint16_t effectId) {
    // Two hops: the effect ID leads to its charged-effect record, whose text at byte 2 names an
    // item view record, whose display text at 278 is the answer. A miss at either hop gives
    // nullopt.
    const std::uint8_t* effect = g_ChargedEffectTable.FindById(effectId);
    if (!effect) return std::nullopt;
    const std::uint8_t* view =
        FindItemViewInfo(FieldText(effect, kEffectName, TableLayouts::kChargedEffect.recordSize));
    if (!view) return std::nullopt;
    return GameTextToUtf8(
        FieldText(view, kViewDisplayText, TableLayouts::kItemViewInfo.recordSize));
}

std::optional<std::string> GetItemDisplayName(std::uint32_t itemId) {
    // IDs above 0xFFFF are refused before the 16-bit index, so unlike in GetMobText they never
    // wrap onto a small ID.
    const ItemDataBox::ItemDataBoxIndex* item =
        itemId <= 0xFFFF ? g_ItemDataBox[static_cast<std::uint16_t>(itemId)] : nullptr;
    if (!item) return std::nullopt;
    return GameTextToUtf8(
        BoundedText(item->data + ItemInfoRecord::kDisplayName, ItemInfoRecord::kDisplayNameSize));
}

std::optional<std::uint32_t> GetItemClass(std::uint32_t itemId) {
    const ItemDataBox::ItemDataBoxIndex* item =
        itemId <= 0xFFFF ? g_ItemDataBox[static_cast<std::uint16_t>(itemId)] : nullptr;
    if (!item) return std::nullopt;
    // Returns the raw class number. Class 0 is a real answer, so only nullopt marks a missing
    // item.
    return ReadU32le(item->data + ItemInfoRecord::kClass);
}

// Reads the count stored in an item's options, with a width set by the item's class. Class 2, for
// example, reads a little-endian u32 from the first four option bytes.
std::uint32_t GetItemCountByClass(std::uint16_t itemId, const std::uint8_t* options,
                                  std::size_t optionsSize) {
    const ItemDataBox::ItemDataBoxIndex* item = g_ItemDataBox[itemId];
    // A missing item or null options give 0.
    if (!item || !options) return 0;
    std::size_t width = 0;
    switch (ReadU32le(item->data + ItemInfoRecord::kClass)) {
        case 0:
        case 12:
        case 13:
        case 14:
        case 19:
        case 20:
        case 22:
        case 23:
        case 25:
            width = 1;
            break;
        case 1:
        case 3:
        case 21:
            width = 2;
            break;
        case 2:
        case 24:
            width = 4;
            break;
        // Any class outside the listed cases counts as one item, and options are not read.
        default:
            return 1;
    }
    // Options shorter than the width give 0 rather than a read past their end.
    if (optionsSize < width) return 0;
    return width == 1 ? options[0] : width == 2 ? ReadU16le(options) : ReadU32le(options);
}

// Copies a 16-byte name field and ends it at the first '~', keeping double-byte characters whole.
// Returns false only for a null argument.
bool CopyName16(char* destination, const char* source) {
    if (!destination || !source) return false;
    constexpr std::size_t kSize = 16;
    // When both point at the same buffer, the copy and the lead-byte trim are skipped, and only
    // the '~' pass runs.
    if (destination != source) {
        // Exactly 16 bytes are copied whatever the source's terminator, so the source needs 16
        // readable bytes.
        std::memcpy(destination, source, kSize);
        // A lead byte in the last place would be half a character.
        std::size_t i = 0;
        while (i < kSize) {
            const auto byte = static_cast<unsigned char>(destination[i]);
            if (byte == 0) break;
            if (CTokenizer::IsLeadByte(byte)) {
                // A lead byte at index 15 has no room for its trail byte and is cleared to 0. i
                // then steps to 17 and the loop ends.
                if (i + 1 == kSize) destination[i] = '\0';
                i += 2;
            } else {
                ++i;
            }
        }
    }
    // This pass skips the byte after each lead byte, so a trail byte equal to '~' is not mistaken
    // for one. It does not stop at the first 0.
    for (std::size_t i = 0; i < kSize; ++i) {
        const auto byte = static_cast<unsigned char>(destination[i]);
        if (CTokenizer::IsLeadByte(byte) && i + 1 < kSize) {
            ++i;
        } else if (byte == '~') {
            // Every '~' becomes 0, so the name ends at the first one, and later ones are cleared
            // as well.
            destination[i] = '\0';
        }
    }
    return true;
}
