// The rows of a world's guild academies as the guild procedures return them: the academies,
// one academy's members, graduates and rewards, and the names of the world's guilds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/db/timestamp.h"

class CGameDB;

struct GuildAcademyRecord {
    std::int32_t guildNo = 0;
    std::int32_t masterNo = 0;
    std::string masterName;
    std::uint16_t maxMembers = 0;
    std::int64_t money = 0;
    std::int32_t point = 0;
    std::int32_t rank = 0;
    Timestamp endBuffTime;
    Timestamp notifyDate;
    std::string notify;
    std::string intro;
    std::int32_t value = 0;
    std::string guildMasterName;
    std::uint16_t graduates = 0;
};

struct GuildAcademyMemberRecord {
    std::int32_t charNo = 0;
    std::uint16_t joinLevel = 0;
    Timestamp joinDate;
    std::uint8_t flag = 0;
    std::string text;
    std::string charId;
    std::uint16_t level = 0;
    std::string loginZone;
    Timestamp loginDate;
    std::uint8_t charClass = 0;
};

// The procedure gives the join pair before the graduation pair.
struct GuildAcademyGraduateRecord {
    std::string charId;
    std::uint8_t charClass = 0;
    std::uint16_t joinLevel = 0;
    Timestamp joinDate;
    std::uint16_t graduateLevel = 0;
    Timestamp graduateDate;
};

struct GuildAcademyRewardRecord {
    std::uint8_t level = 0;
    std::int32_t optionType = 0;
    std::uint64_t optionData = 0;
    std::uint16_t itemId = 0;
};

// Each read replaces rows with what the procedure returned, in its order; false when the
// procedure did not run or did not answer 0 (the wrapper logs it), rows then empty.
bool ReadGuildAcademies(CGameDB& db, std::vector<GuildAcademyRecord>& rows);
bool ReadGuildAcademyMembers(CGameDB& db, std::uint32_t guildNo,
                             std::vector<GuildAcademyMemberRecord>& rows);
bool ReadGuildAcademyGraduates(CGameDB& db, std::uint32_t guildNo,
                               std::vector<GuildAcademyGraduateRecord>& rows);
// The rewards of the kind the console shows (2).
bool ReadGuildAcademyRewards(CGameDB& db, std::uint32_t guildNo,
                             std::vector<GuildAcademyRewardRecord>& rows);
// Guild number to name of every guild of the world; the first name of a number stays. False
// when the guilds could not be counted or listed.
bool ReadGuildNames(CGameDB& db, std::map<std::int32_t, std::string>& names);
