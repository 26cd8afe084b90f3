// The database objects of a world: the character database with its procedure groups and the
// members that read titles, charged buffs, weddings, character IDs and item holders into the
// console's own structures, and the game-log database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/dbobject.h"
#include "foundation/db/gamedbitem.h"
#include "foundation/db/sqlpcharacter.h"
#include "foundation/db/sqlpfriend.h"
#include "foundation/db/sqlpgamelog.h"
#include "foundation/db/sqlpguild.h"
#include "foundation/db/sqlpholypromise.h"
#include "foundation/db/sqlpitem.h"
#include "foundation/db/sqlpmaspup.h"
#include "foundation/db/sqlpquest.h"
#include "foundation/db/sqlpskill.h"

// One charged buff as the charged buff page shows it: start and end as packed date-times.
struct ChargedBuffRow {
    std::uint32_t buffId = 0;
    std::uint16_t kind = 0;
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

struct ChargedBuffList {
    static constexpr std::size_t kCapacity = 100;

    std::vector<ChargedBuffRow> rows;
};

// The login row of a character: what the editors list an account's characters by.
struct CharacterLoginRecord {
    std::uint32_t charNo = 0;
    std::string name;
    std::uint16_t level = 0;
    std::uint8_t slot = 0;
    std::string loginZone;
    std::uint8_t deleted = 0;
    Timestamp deleteDate;
};

// An account's characters with their login rows, in the list's order.
struct AccountCharacters {
    enum Outcome { kListed, kCountFailed, kListFailed };
    Outcome outcome = kListed;
    std::vector<CharacterLoginRecord> characters;
    // The list held more rows than the count said; the rows past the count were not read.
    bool overCount = false;
    // Characters whose login row could not be read; they are not in the list.
    std::size_t unreadLogins = 0;
};

// One option row of a time-limited item: its expiry is the option value's low 32 bits.
struct RenewOptionRow {
    std::uint64_t itemKey = 0;
    std::uint16_t optionType = 0;
    std::uint64_t optionData = 0;
};

// The character database (server-info kind 2).
class CGameDB : public CDBObject {
public:
    // Title codes: type in bits 0-7, element number in bits 8-13, element value in bits 14-15.
    static constexpr std::uint8_t kTitleCounterElement = 255;
    static constexpr std::size_t kCharIdBytes = 16;

    explicit CGameDB(const ItemDataBox& box = g_ItemDataBox) : gameItem(item, box) {}

    CSQLPCharacter character;
    CSQLPItem item;
    CSQLPSkill skill;
    CSQLPQuest quest;
    CSQLPFriend friends;
    CSQLPMasPup masterPupil;
    CSQLPGuild guild;
    CSQLPHolyPromise holyPromise;
    CGameDB_Item gameItem;

    bool SetTitle(std::uint32_t charNo, std::uint16_t titleCode);
    // Sets the counter of a title type.
    bool SetTitleValue(std::uint32_t charNo, std::uint8_t type, std::uint64_t value);
    bool DeleteTitle(std::uint32_t charNo, std::uint16_t titleCode);
    // At most ChargedBuffList::kCapacity buffs; false when the call fails.
    bool GetChargedBuffList(std::uint32_t charNo, ChargedBuffList& list);
    // Fills the record of record.charNo; true when a row came.
    bool GetWeddingStatus(WeddingRecord& record);
    bool SetWeddingStatus(const WeddingRecord& record);
    // The character's ID, at most kCharIdBytes bytes in the game's code page; true only when
    // the character exists.
    bool GetCharID(std::uint32_t charNo, std::string& id);
    // The character's base data (without its shape and guild); false when the call fails or
    // finds no character.
    bool GetBaseData(std::uint32_t charNo, CharacterBaseRecord& record);
    // The login row of the character; false when the call fails or finds no character.
    bool GetLoginData(std::uint32_t charNo, CharacterLoginRecord& record);
    // Counts the account's characters, lists them and reads each one's login row.
    AccountCharacters GetAccountCharacters(std::uint32_t userNo, bool includeDeleted);
    // One page of an item's holders: at most OwnerListPage::kCapacity.
    bool GetItemOwnerList(OwnerListPage& page);
    // The guilds of the world, at most count of them, in the procedure's order; nothing when the
    // call fails.
    std::optional<std::vector<GuildDetailRecord>> GetGuildListDetail(std::uint32_t count);
    // The guild's members, at most count of them; nothing when the call fails.
    std::optional<std::vector<GuildMemberRecord>> GetGuildMembers(std::uint32_t guildNo,
                                                                  std::uint32_t count);

    // The option rows of the time-limited items' expiry types that hold a value: how many
    // there are (nothing when they cannot be counted), and at most `most` of them (nothing when
    // they cannot be read).
    std::optional<std::int32_t> CountRenewOptions();
    std::optional<std::vector<RenewOptionRow>> GetRenewOptions(std::size_t most);
    bool SetRenewOption(std::uint64_t itemKey, std::uint16_t optionType, std::uint32_t value);
    // Moves the end of every charged buff that ends before the year 2200 by the minutes.
    bool RenewChargedBuffers(std::int32_t minutes);
};

// One row of the game log as the log pages read it; which fields a row uses depends on its type.
struct GameLogRow {
    // The longest map name a row keeps; a longer one is cut.
    static constexpr std::size_t kMapNameBytes = 15;

    std::int64_t logNo = 0;
    Timestamp date;
    std::int32_t charNo = 0;
    std::int32_t type = 0;
    std::string mapName;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t targetCharNo = 0;
    std::int32_t targetId = 0;
    std::int64_t itemKey = 0;
    std::int32_t int1 = 0;
    std::int32_t int2 = 0;
    std::int32_t int3 = 0;
    std::int64_t bigInt1 = 0;
    // The character's ID, where the search gives it (the log viewer's p_GameLog_GetLog).
    std::string charId;
};

// The game-log database (server-info kind 3).
class CGameLogDB : public CDBObject {
public:
    CSQLPGameLog gameLog;

    // The rows p_GameLog_Get gives for the condition; nothing when the call fails.
    std::optional<std::vector<GameLogRow>> GetGameLog(const std::string& condition);
};
