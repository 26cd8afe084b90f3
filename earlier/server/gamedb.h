// The character database object as a game server uses it: a character's records read into
// packed little-endian records (log-in summary, full data, shape, states, skills, quests,
// friends, titles), the client's option blocks and the title writes. Every list is bounded by
// the room its count field gives; a list with more rows than that fails rather than wrapping
// its count.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "earlier/db/gamedbitem.h"
#include "earlier/db/sqlpcharacter.h"
#include "earlier/db/sqlpitem.h"
#include "earlier/db/sqlpquest.h"
#include "foundation/db/gamedb.h"

namespace Earlier {

using PackedRecord = std::vector<std::uint8_t>;

class CGameDB : public ::CGameDB {
public:
    static constexpr std::size_t kLoginSummarySize = 117;
    static constexpr std::size_t kAllDataSize = 97;
    static constexpr std::size_t kShapeSize = 4;
    static constexpr std::size_t kTitleTypes = 57;
    static constexpr std::size_t kEquippedLimit = 29;
    static constexpr std::uint16_t kFirstPassiveSkill = 30000;

    CGameDB() : earlierItem(*this, earlierItems) {}

    using ::CGameDB::GetLoginData;
    // Each load answers 1 when its procedures ran (and found the character, for the loads of
    // one row), else 0.
    int GetLoginData(std::uint32_t charNo, PackedRecord& summary);
    int GetAllData(std::uint32_t charNo, PackedRecord& record, std::int32_t* column1 = nullptr);
    int GetShape(std::uint32_t charNo, PackedRecord& shape);
    int GetStateList(std::uint32_t charNo, PackedRecord& list);
    int GetSkillList(std::uint32_t charNo, PackedRecord& active, PackedRecord& passive);
    int GetQuestsDoing(std::uint32_t charNo, PackedRecord& list);
    int GetQuestsDone(std::uint32_t charNo, PackedRecord& list);
    int GetFriendList(std::uint32_t charNo, PackedRecord& list);
    int GetTitleAll(std::uint32_t charNo, PackedRecord& record);
    // One title write per non-zero two-bit field of types 1 to 56; 1 when every write
    // succeeded (all are made even after a failure).
    int SetTitles(std::uint32_t charNo, const std::array<std::uint8_t, kTitleTypes>& titles);
    // One title write per pair (type; element number in bits 0-5, value in bits 6-7); each
    // failure writes a debug line and the rest are still written. 1 when all succeeded.
    int SetCharTitles(std::uint32_t charNo, std::size_t count, const std::uint8_t* pairs);

    // The client's option blocks, read and written whole: 1 when the procedure answered
    // success, else 0.
    int GetOptShortCutData(std::uint32_t charNo, ShortCutDataBlock& block);
    int GetOptShortCutSize(std::uint32_t charNo, ShortCutSizeBlock& block);
    int GetOptVideo(std::uint32_t charNo, VideoOptionBlock& block);
    int GetOptSound(std::uint32_t charNo, SoundOptionBlock& block);
    int GetOptGame(std::uint32_t charNo, GameOptionBlock& block);
    int GetOptWindowsPos(std::uint32_t charNo, WindowsPosBlock& block);
    int GetOptKeyMapping(std::uint32_t charNo, KeyMappingBlock& block);
    int SetOptShortCutData(std::uint32_t charNo, const ShortCutDataBlock& block);
    int SetOptShortCutSize(std::uint32_t charNo, const ShortCutSizeBlock& block);
    int SetOptVideo(std::uint32_t charNo, const VideoOptionBlock& block);
    int SetOptSound(std::uint32_t charNo, const SoundOptionBlock& block);
    int SetOptGame(std::uint32_t charNo, const GameOptionBlock& block);
    int SetOptWindowsPos(std::uint32_t charNo, const WindowsPosBlock& block);
    int SetOptKeyMapping(std::uint32_t charNo, const KeyMappingBlock& block);

    Earlier::CSQLPCharacter earlierCharacter;
    Earlier::CSQLPQuest earlierQuest;
    Earlier::CSQLPItem earlierItems;
    Earlier::CGameDB_Item earlierItem;

private:
    void PlaceEquippedItems(PackedRecord& summary, const std::vector<ItemListRow>& rows);
};

}  // namespace Earlier
