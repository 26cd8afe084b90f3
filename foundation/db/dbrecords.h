// The records the procedure wrappers bind field by field and the account, character and item
// pages fill and show: field order and widths as the procedures take and return them. Texts
// are UTF-8; a kXxxLimit is the most bytes the text may take in the game's code page when it
// is sent to the database.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/db/timestamp.h"

class CODBCStatement;

// 101 bytes of option values whose layout depends on the item's class.
inline constexpr std::size_t kItemOptionBlockSize = 101;
using ItemOptionBlock = std::array<std::uint8_t, kItemOptionBlockSize>;

// One guild member; columns of p_Guild_Member_Get after its two parameters (guild and
// character number) in the order noted per field.
struct GuildMemberRecord {
    std::uint32_t guildNo = 0;
    std::uint32_t charNo = 0;
    Timestamp joinDate;             // column 1
    std::uint8_t grade = 0;         // column 2; 0 master to 6 member
    std::uint16_t expRatio = 0;     // column 4; percent
    std::int32_t contribution = 0;  // column 3; no page shows it
    std::string intro;              // column 5
    std::string charId;             // column 6
    std::uint8_t charClass = 0;     // column 7; row of the class-name table
    std::uint16_t level = 0;        // column 8
    std::string loginZone;          // column 9
    Timestamp lastLogin;            // column 10; no page shows it

    // Reads the ten columns of the current row.
    void ReadColumns(CODBCStatement& statement);
};

// One character's base data: columns 1 to 36 of p_Char_GetAllData after the character number,
// and parameters 2 to 37 of p_Char_SetAllData, in field order.
struct CharacterBaseRecord {
    static constexpr std::size_t kNameLimit = 40;
    static constexpr std::size_t kLoginZoneLimit = 16;

    std::uint32_t charNo = 0;
    std::uint32_t userNo = 0;
    std::uint8_t slot = 0;
    std::string name;
    std::uint16_t level = 0;
    std::int64_t experience = 0;
    std::uint16_t hp = 0, sp = 0, ap = 0, hps = 0, sps = 0;
    std::uint32_t ps = 0;
    std::uint32_t gs = 0;
    std::int64_t money = 0;
    std::uint32_t fame = 0;
    std::uint32_t flags = 0;
    std::uint8_t adminLevel = 0;
    std::string loginZone;
    std::uint32_t loginX = 0;
    std::uint32_t loginY = 0;
    std::uint8_t loginDirection = 0;
    std::uint16_t prisonMinutes = 0;
    std::uint32_t pkCount = 0;
    std::uint8_t pkYellowTime = 0;
    std::uint8_t strength = 0, constitution = 0, dexterity = 0, intelligence = 0, mentalPower = 0;
    std::uint8_t redistributePoints = 0;
    std::uint32_t playMinutes = 0;
    std::uint32_t loginCount = 0;
    Timestamp lastLogin;
    Timestamp created;
    std::uint8_t createdWorld = 0;
    std::uint8_t deleted = 0;
    Timestamp deleteDate;
    std::uint32_t nRet = 0;
    // Race, class, gender, hair type, hair colour, face (p_Char_GetShape columns 1-6).
    std::array<std::uint8_t, 6> shape{};
    GuildMemberRecord guildMember;

    // Reads the 36 columns that follow the character number.
    void ReadColumns(CODBCStatement& statement);
};

// One item row; the item table's columns nItemKey, nOwner, nStorageType, nStorage, nItemID,
// nFlags, dDate.
struct ItemRecord {
    std::uint64_t nItemKey = 0;
    std::uint32_t nOwner = 0;
    std::uint8_t nStorageType = 0;
    std::uint16_t nStorage = 0;
    std::uint32_t nItemID = 0;
    std::uint32_t nFlags = 0;
    Timestamp dDate;
    ItemOptionBlock options{};
};

// The record of p_item_GetData: the item row and the procedure's answer.
struct ItemDataRecord {
    std::uint64_t nItemKey = 0;
    std::uint32_t nOwner = 0;
    std::uint8_t nStorageType = 0;
    std::uint16_t nStorage = 0;
    std::uint32_t nItemID = 0;
    std::uint32_t nFlags = 0;
    Timestamp dDate;
    std::int32_t nRet = 0;
};

// One row of an item list by storage type.
struct ItemListRow {
    std::uint64_t itemKey = 0;
    std::uint16_t slot = 0;
    std::uint8_t storageType = 0;
    std::uint32_t itemId = 0;
    std::uint32_t flags = 0;
    Timestamp date;
};

// One account as usp_User_getUser returns it, in column order; result is the ODBC answer of
// the call.
struct UserRecord {
    std::uint32_t userNo = 0;
    std::string userId;
    std::string password;
    std::string userName;
    std::uint8_t value1 = 0, value2 = 0, value3 = 0;
    std::string text4;
    Timestamp date;
    std::int32_t result = 0;
};

// One operator of the operator database; level 0 to 5.
struct OperatorRecord {
    static constexpr std::size_t kIdLimit = 20;
    static constexpr std::size_t kPasswordLimit = 20;

    std::int32_t number = 0;
    std::string id;
    std::string password;
    std::uint8_t level = 0;
    std::int32_t result = 0;
};

// One guild: columns 1 to 23 of p_Guild_Get in the order noted per field; parameter k + 1 of
// p_Guild_Set takes column k.
struct GuildRecord {
    static constexpr std::size_t kNameLimit = 18;
    static constexpr std::size_t kPasswordLimit = 9;
    static constexpr std::size_t kIntroLimit = 128;
    static constexpr std::size_t kNotifyCharIdLimit = 16;
    static constexpr std::size_t kNotifyLimit = 512;

    std::uint32_t guildNo = 0;
    std::string name;                // column 1
    std::string password;            // column 2
    std::uint16_t maxMembers = 0;    // column 3
    std::int64_t money = 0;          // column 4
    std::uint8_t type = 0;           // column 5; 0 Amity, 1 Belligerence
    std::uint8_t grade = 0;          // column 6; 0 Amity, 1 Battle, 2 Family, 3 Cartel, 4 Union
    std::int32_t fame = 0;           // column 7
    std::uint16_t stoneLevel = 0;    // column 8
    std::int64_t experience = 0;     // column 9
    Timestamp createDate;            // column 10
    Timestamp warRequestDate;        // column 11
    Timestamp warStartDate;          // column 12
    Timestamp warEndDate;            // column 13
    std::int32_t enemyGuildNo = 0;   // column 14; the guild at war with this one
    std::int32_t winCount = 0;       // column 15; wars won
    std::int32_t loseCount = 0;      // column 16; wars lost
    std::int32_t drawCount = 0;      // column 17; wars drawn
    std::uint8_t dismissStatus = 0;  // column 18; 0 none, 1 dismissed
    Timestamp dismissDate;           // column 19
    std::string intro;               // column 23
    Timestamp notifyDate;            // column 20; the notice's date
    std::string notifyCharId;        // column 21; the character who wrote the notice
    std::string notify;              // column 22; the notice to the members
    std::uint8_t result = 0;

    // Reads the 23 columns of the current row.
    void ReadColumns(CODBCStatement& statement);
};

struct FriendRecord {
    std::uint32_t charNo = 0;
    std::uint32_t friendNo = 0;
    std::int32_t status = 0;
    std::uint8_t value4 = 0;
    std::string name;
    std::uint8_t value6 = 0;
    std::uint16_t value7 = 0;
    std::string text;
    Timestamp date;
};

struct WeddingRecord {
    std::uint32_t charNo = 0;
    std::uint32_t partnerCharNo = 0;
    std::uint8_t mainStatus = 0;
    std::uint8_t subStatus = 0;
    Timestamp mainDate;
    Timestamp subDate;
    std::uint8_t marriedCount = 0;
    std::uint8_t disagreeCount = 0;
};

struct SkillRecord {
    std::uint32_t charNo = 0;
    std::uint16_t skillId = 0;
    std::uint8_t value3 = 0;
    std::uint32_t value4 = 0;
    std::uint64_t value5 = 0;
    std::uint32_t value6 = 0;
    std::array<std::uint8_t, 4> bytes{};
};

struct StateRecord {
    std::uint32_t charNo = 0;
    std::uint16_t stateNo = 0;
    std::uint16_t L = 0;
    std::uint32_t T = 0;
    std::uint32_t value5 = 0;
    std::uint16_t C = 0;
    std::uint8_t PD = 0, PS = 0, PK = 0, PC = 0;
    // The four set-item pairs SIA, SIB, SIC, SID.
    std::array<std::uint16_t, 8> setItems{};
};

struct HolyPromiseRecord {
    static constexpr std::size_t kTextLimit = 39;

    std::uint32_t charNo = 0;
    std::int32_t value2 = 0;
    std::uint8_t value3 = 0;
    std::array<Timestamp, 3> dates{};
    std::string text;
    std::uint16_t value6 = 0;
    Timestamp date7;
    std::int32_t nRet = 0;
};
