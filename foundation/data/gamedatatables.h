// The game data tables the console looks numbers up in, their process-wide objects, and the
// load that fills them at logon.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/data/itemdatabox.h"
#include "foundation/data/mobdatabox.h"
#include "foundation/data/questdatabox.h"
#include "foundation/data/skilltables.h"
#include "foundation/data/tvdfile.h"

class MsgList;

// Format keys and record sizes of the tables that are plain TvdFiles.
struct TableLayout {
    std::uint32_t formatKey;
    std::uint32_t recordSize;
};
namespace TableLayouts {
constexpr TableLayout kCharacterTitle = {1881, 164};
constexpr TableLayout kQuestDialog = {30, 3};
constexpr TableLayout kAbState = {4235, 289};
constexpr TableLayout kKingdomQuest = {35955, 170};
constexpr TableLayout kClassName = {196, 53};
constexpr TableLayout kRaceNameInfo = {148, 37};
constexpr TableLayout kMapInfo = {403, 72};
constexpr TableLayout kItemShopView = {4146, 636};
constexpr TableLayout kItemViewInfo = {90467, 1588};
constexpr TableLayout kChargedEffect = {130, 42};
}  // namespace TableLayouts

// Character titles: each record holds four grades, each a name and a value.
class CharacterTitleTable : public TvdFile {
public:
    bool Load(const std::string& path, std::uint32_t key, std::uint32_t recordSize) {
        return LoadChecked(path, key, recordSize);
    }
    // The name of a grade (0 to 3) of the record at position (not an id), UTF-8; empty when
    // nothing is loaded, the position is past the table or the grade above 3.
    std::string GetTitleName(std::uint8_t position, std::uint8_t grade) const;
    std::uint32_t GetTitleValue(std::uint8_t position, std::uint8_t grade) const;
};

// Abnormal states, looked up by id.
class AbStateDataBox : public TvdFile {
public:
    bool asdb_Load(const std::string& path, std::uint32_t key, std::uint32_t recordSize) {
        return LoadChecked(path, key, recordSize);
    }
    const std::uint8_t* asdb_Find(std::uint16_t stateId) const { return FindById(stateId); }
    // The state's name (UTF-8); nothing when no record has the id.
    std::optional<std::string> asdb_GetName(std::uint16_t stateId) const;
};

extern CharacterTitleTable g_CharacterTitleTable;
extern TvdFile g_QuestDialogTable;
extern std::unique_ptr<QuestDataBox> g_pQuestDataBox;
extern AbStateDataBox g_AbStateTable;
extern TvdFile g_KingdomQuestTable;
extern TvdFile g_ClassNameTable;
extern TvdFile g_RaceNameInfoTable;
extern TvdFile g_MapInfoTable;
extern TvdFile g_ItemShopViewTable;
extern TvdFile g_ItemViewInfoTable;
extern TvdFile g_ChargedEffectTable;

// Loads every table from "Data/", else the game server's or client's folder, and reports
// each to messages; always 1.
int LoadGameData(MsgList& messages);
// Destroys the quest box.
void FreeQuestData();

// Look-ups by number; texts are UTF-8.
std::string GetCharacterTitleName(std::uint8_t position, std::uint8_t grade);
std::optional<std::string> GetAbStateName(std::uint16_t stateId);
// The name at that position of the ClassName table, or of the RaceNameInfo table; empty past
// the table's end.
std::string GetClassNameText(std::uint8_t characterClass);
std::string GetRaceNameText(std::uint8_t race);
// The map's name; "UNKNWONED_MAP_ID" when no map has the id.
std::string GetMapName(std::uint16_t mapId);
const std::uint8_t* FindItemShopView(std::uint32_t goodsNumber);
// The name of the goods; nothing when the shop view has no such goods.
std::optional<std::string> GetGoodsName(std::uint32_t goodsNumber);
// "name(number)"; "Unknowned goods No(number)" when none.
std::string GetGoodsText(std::uint32_t goodsNumber);
// "name(id)"; "?-MOB(id)" when none.
std::string GetMobText(std::uint32_t mobId);
// "Active name(id)", else "Passive name(id)", else "?-SKILL(id)".
std::string GetSkillText(std::uint32_t skillId);
// The first ItemViewInfo record whose name (game bytes) equals name.
const std::uint8_t* FindItemViewInfo(std::string_view gameName);
// The display text of the item view named like the charged effect; nothing when either is
// missing.
std::optional<std::string> GetChargedEffectName(std::uint16_t effectId);
// The name the forms show for an item; nothing when the item table has no such item.
std::optional<std::string> GetItemDisplayName(std::uint32_t itemId);
// The item's class in the item table; nothing when the table has no such item.
std::optional<std::uint32_t> GetItemClass(std::uint32_t itemId);
// The count an item's option bytes hold, read by the item's class; 0 for an unknown item or
// option bytes too short for the count.
std::uint32_t GetItemCountByClass(std::uint16_t itemId, const std::uint8_t* options,
                                  std::size_t optionsSize);
// Copies a 16-byte name field (a double-byte character is never split at its end) unless
// both are the same, then turns every '~' among the 16 bytes into NUL; false for a nullptr.
bool CopyName16(char* destination, const char* source);
