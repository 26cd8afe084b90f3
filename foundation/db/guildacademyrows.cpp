/*
 * Reads a world's guild academy data from the guild procedures into records. Each list reader
 * clears its output, runs one procedure and, only when that succeeds, fetches rows one at a time.
 * It takes each row's columns with chained getters in the procedure's column order, then closes
 * the cursor before returning. The guild-name reader instead counts the guilds and asks for that
 * many guild details, keyed by guild number.
 */
#include "foundation/db/guildacademyrows.h"

#include "foundation/db/gamedb.h"

namespace {

// Sent as the kind argument of the reward procedure, so only rewards of that kind come back.
constexpr std::uint8_t kShownRewardKind = 2;

}  // namespace

bool ReadGuildAcademies(CGameDB& db, std::vector<GuildAcademyRecord>& rows) {
    // Cleared before the call, so a failed call returns with rows empty and a repeated read never
    // appends to earlier rows.
    rows.clear();
    std::int32_t nRet = 0;
    if (!db.guild.p_GuildAcademy_getGuildAcademyList(db, nRet)) return false;
    while (db.Fetch()) {
        GuildAcademyRecord& row = rows.emplace_back();
        // Each getter takes the next column, so these calls must keep the procedure's column
        // order; one call out of place shifts every later field.
        db.GetLong(row.guildNo).GetLong(row.masterNo).GetString(row.masterName);
        db.GetUShort(row.maxMembers).GetBigInt(row.money).GetLong(row.point).GetLong(row.rank);
        db.GetTimestamp(row.endBuffTime).GetTimestamp(row.notifyDate);
        db.GetString(row.notify).GetString(row.intro).GetLong(row.value);
        db.GetString(row.guildMasterName).GetUShort(row.graduates);
    }
    db.CloseCursor();
    return true;
}

bool ReadGuildAcademyMembers(CGameDB& db, std::uint32_t guildNo,
                             std::vector<GuildAcademyMemberRecord>& rows) {
    rows.clear();
    std::int32_t nRet = 0;
    if (!db.guild.p_Guild_Academy_Member_GetAll(db, guildNo, nRet)) return false;
    while (db.Fetch()) {
        GuildAcademyMemberRecord& row = rows.emplace_back();
        db.GetLong(row.charNo).GetUShort(row.joinLevel).GetTimestamp(row.joinDate);
        db.GetUTinyInt(row.flag).GetString(row.text).GetString(row.charId);
        db.GetUShort(row.level).GetString(row.loginZone).GetTimestamp(row.loginDate);
        db.GetUTinyInt(row.charClass);
    }
    db.CloseCursor();
    return true;
}

bool ReadGuildAcademyGraduates(CGameDB& db, std::uint32_t guildNo,
                               std::vector<GuildAcademyGraduateRecord>& rows) {
    rows.clear();
    std::int32_t nRet = 0;
    if (!db.guild.p_Get_Guild_Academy_Graduate_List(db, guildNo, nRet)) return false;
    while (db.Fetch()) {
        GuildAcademyGraduateRecord& row = rows.emplace_back();
        db.GetString(row.charId).GetUTinyInt(row.charClass).GetUShort(row.joinLevel);
        db.GetTimestamp(row.joinDate).GetUShort(row.graduateLevel);
        db.GetTimestamp(row.graduateDate);
    }
    db.CloseCursor();
    return true;
}

bool ReadGuildAcademyRewards(CGameDB& db, std::uint32_t guildNo,
                             std::vector<GuildAcademyRewardRecord>& rows) {
    rows.clear();
    std::int32_t nRet = 0;
    if (!db.guild.p_Get_Guild_Academy_Reward_All(db, guildNo, kShownRewardKind, nRet)) return false;
    while (db.Fetch()) {
        GuildAcademyRewardRecord& row = rows.emplace_back();
        std::uint8_t optionType = 0;
        // The option type column is read as an unsigned tiny int into a byte, then widened into
        // the record's 32-bit field.
        db.GetUTinyInt(row.level).GetUTinyInt(optionType).GetUBigInt(row.optionData);
        db.GetUShort(row.itemId);
        row.optionType = optionType;
    }
    db.CloseCursor();
    return true;
}

bool ReadGuildNames(CGameDB& db, std::map<std::int32_t, std::string>& names) {
    names.clear();
    std::uint32_t count = 0;
    if (!db.guild.p_Guild_GetCount(db, count)) return false;
    // The count sets how many guild details are requested; an empty answer fails the read and
    // leaves names empty.
    const auto guilds = db.GetGuildListDetail(count);
    if (!guilds) return false;
    for (const GuildDetailRecord& guild : *guilds)
        names.emplace(static_cast<std::int32_t>(guild.guildNo), guild.name);
    return true;
}
