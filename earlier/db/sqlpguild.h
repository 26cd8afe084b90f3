// The earlier edition's guild procedures: listing all guilds, making a guild, its money,
// dismissal, type, grade, fame, stone level, experience, wars, notice and intro, and three
// member procedures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "earlier/db/fixedtext.h"
#include "foundation/db/sqlpguild.h"
#include "foundation/db/timestamp.h"

namespace Earlier {

// A guild to make (p_Guild_Make2); field valueN goes to marker N, their roles the servers'
// own. The result, above 0 for a guild made, and value9 come back.
struct GuildMakeRecord {
    static constexpr std::size_t kNameLimit = 18;  // a room of 19 bytes
    static constexpr std::size_t kText2Limit = 9;  // sent from a room of 11 bytes

    std::string name;
    std::string text2;
    std::uint16_t value3 = 0;
    std::uint8_t value4 = 0;
    std::uint32_t value5 = 0;
    std::uint64_t value6 = 0;
    std::uint32_t value7 = 0;
    std::int32_t result = 0;
    std::uint64_t value9 = 0;
};

// Money added to or taken from a guild (p_Guild_MoneyAdd, p_Guild_MomeySub).
struct GuildMoneyRecord {
    std::uint32_t guildNo = 0;
    std::uint32_t value = 0;
    std::uint64_t amount = 0;
    std::uint64_t output1 = 0;
    std::uint64_t output2 = 0;
    std::uint8_t result = 0;
};

struct GuildDismissRecord {
    std::uint32_t guildNo = 0;
    std::uint8_t value = 0;
    Timestamp date;
    std::uint8_t result = 0;
};

// One value of a guild to set: its type or grade (u8), fame (u32), stone level (u16) or
// experience (u64).
template <class Value>
struct GuildValueRecord {
    std::uint32_t guildNo = 0;
    Value value = 0;
    std::uint8_t result = 0;
};
using GuildTypeRecord = GuildValueRecord<std::uint8_t>;
using GuildFameRecord = GuildValueRecord<std::uint32_t>;
using GuildStoneLevelRecord = GuildValueRecord<std::uint16_t>;
using GuildExpRecord = GuildValueRecord<std::uint64_t>;

struct GuildWarRecord {
    std::uint32_t guildNo = 0;
    Timestamp date1;
    Timestamp date2;
    Timestamp date3;
    std::uint32_t value = 0;
    std::uint8_t result = 0;
};

struct GuildWarResultRecord {
    std::uint32_t guildNo = 0;
    std::uint32_t value1 = 0;
    std::uint32_t value2 = 0;
    std::uint32_t value3 = 0;
    std::uint8_t result = 0;
};

// A guild's notice (p_Guild_GetNotify, p_Guild_SetNotify); flag is 1 after a read, and the
// procedure's answer after a write.
struct GuildNoticeRecord {
    std::uint32_t guildNo = 0;
    Timestamp date;
    FixedText<17> charId;
    FixedText<513> notice;
    std::uint8_t flag = 0;
};

// A guild's intro (p_Guild_GetIntro, p_Guild_SetIntro); flag as in the notice.
struct GuildIntroRecord {
    std::uint32_t guildNo = 0;
    FixedText<129> intro;
    std::uint8_t flag = 0;
};

struct GuildMemberJoinRecord {
    std::uint32_t guildNo = 0;
    std::uint32_t charNo = 0;
    std::uint8_t grade = 0;
    std::uint8_t result = 0;
};

struct GuildMemberFlagsRecord {
    std::uint32_t guildNo = 0;
    std::uint32_t charNo = 0;
    std::uint32_t flags = 0;
    std::uint8_t result = 0;
};

struct GuildMemberIntroRecord {
    static constexpr std::size_t kIntroLimit = 64;  // a room of 65 bytes

    std::uint32_t guildNo = 0;
    std::uint32_t charNo = 0;
    std::string intro;
    std::uint8_t result = 0;
};

class CSQLPGuild : public ::CSQLPGuild {
public:
    // The guild rows wait in the cursor for the caller.
    bool p_Guild_GetAll(CODBCStatement& statement) const;
    bool p_Guild_Make2(CODBCStatement& statement, GuildMakeRecord& record) const;
    bool p_Guild_MoneyAdd(CODBCStatement& statement, GuildMoneyRecord& record) const;
    bool p_Guild_MomeySub(CODBCStatement& statement, GuildMoneyRecord& record) const;
    bool p_Guild_SetDismiss(CODBCStatement& statement, GuildDismissRecord& record) const;
    bool p_Guild_SetType(CODBCStatement& statement, GuildTypeRecord& record) const;
    bool p_Guild_SetGrade(CODBCStatement& statement, GuildTypeRecord& record) const;
    bool p_Guild_SetFame(CODBCStatement& statement, GuildFameRecord& record) const;
    bool p_Guild_SetStoneLevel(CODBCStatement& statement, GuildStoneLevelRecord& record) const;
    bool p_Guild_SetExp(CODBCStatement& statement, GuildExpRecord& record) const;
    bool p_Guild_SetWar(CODBCStatement& statement, GuildWarRecord& record) const;
    bool p_Guild_SetWarResult(CODBCStatement& statement, GuildWarResultRecord& record) const;
    // Fills the notice of record.guildNo; false with the flag 0 when the call does not run,
    // gives no row, or a text does not fit its room (a debug-log line names the column).
    bool p_Guild_GetNotify(CODBCStatement& statement, GuildNoticeRecord& record) const;
    bool p_Guild_SetNotify(CODBCStatement& statement, GuildNoticeRecord& record) const;
    // As p_Guild_GetNotify, for the intro.
    bool p_Guild_GetIntro(CODBCStatement& statement, GuildIntroRecord& record) const;
    bool p_Guild_SetIntro(CODBCStatement& statement, GuildIntroRecord& record) const;
    bool p_Guild_Member_Join(CODBCStatement& statement, GuildMemberJoinRecord& record) const;
    bool p_Guild_Member_SetFlags(CODBCStatement& statement, GuildMemberFlagsRecord& record) const;
    bool p_Guild_Member_SetIntro(CODBCStatement& statement, GuildMemberIntroRecord& record) const;
};

}  // namespace Earlier
