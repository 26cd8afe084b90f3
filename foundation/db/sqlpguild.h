// The procedure wrappers of guilds, guild members, guild tournaments and guild academies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"

class CODBCStatement;

// A guild's name (p_Guild_GetName, p_Guild_GetList); valid is 1 once a row filled it.
struct GuildNameRecord {
    std::uint32_t guildNo = 0;
    std::string name;
    std::uint8_t valid = 0;
};

// A guild of the list with its figures (p_Guild_GetListDetail).
struct GuildDetailRecord {
    std::uint32_t guildNo = 0;
    std::string name;
    std::uint16_t maxMembers = 0;
    std::uint8_t type = 0;
    std::uint8_t grade = 0;
    std::int32_t fame = 0;
    std::int64_t experience = 0;
    std::uint8_t valid = 0;
};

// One tournament as (key, value) pairs under its tournament key. status is -1 after a read
// that could not run; result the answer of the last write.
struct TournamentPair {
    std::uint16_t key = 0;
    std::uint32_t value = 0;
};
struct TournamentPairList {
    static constexpr std::size_t kReadCapacity = 126;

    std::int32_t status = 0;
    std::uint32_t tournamentKey = 0;
    std::vector<TournamentPair> pairs;
};

// The keys of every tournament of the world; status -1 when the read could not run.
struct TournamentKeyList {
    static constexpr std::size_t kCapacity = 1022;

    std::int32_t status = 0;
    std::vector<std::int32_t> keys;
};

// A guild academy's notice (usp_GuildAcademy_setNotify).
struct GuildAcademyNotifyRecord {
    static constexpr std::size_t kNotifyLimit = 1023;

    std::uint32_t guildNo = 0;
    std::string notify;
    std::int32_t nRet = 0;
};

class CSQLPGuild {
public:
    // Fills the record of record.guildNo.
    bool p_Guild_Get(CODBCStatement& statement, GuildRecord& record) const;
    bool p_Guild_Set(CODBCStatement& statement, GuildRecord& record) const;
    bool p_Guild_GetCount(CODBCStatement& statement, std::uint32_t& count) const;
    bool p_Guild_Delete(CODBCStatement& statement, std::uint32_t guildNo) const;
    // True when the character belongs to a guild; guildNo 0 otherwise.
    bool p_Guild_GetMyNo(CODBCStatement& statement, std::uint32_t charNo,
                         std::uint32_t& guildNo) const;
    bool p_Guild_GetName(CODBCStatement& statement, GuildNameRecord& record) const;
    // Fills the rows in order, one per guild, as far as the rows reach; every row's valid
    // flag tells whether a guild filled it.
    bool p_Guild_GetList(CODBCStatement& statement, std::span<GuildNameRecord> rows) const;
    bool p_Guild_GetListDetail(CODBCStatement& statement, std::span<GuildDetailRecord> rows) const;
    // Fills the record of record.guildNo and record.charNo.
    bool p_Guild_Member_Get(CODBCStatement& statement, GuildMemberRecord& record) const;
    bool p_Guild_Member_GetAll(CODBCStatement& statement, std::uint32_t guildNo) const;
    bool p_Guild_Member_GetCount(CODBCStatement& statement, std::uint32_t guildNo,
                                 std::uint32_t& count) const;
    bool p_Guild_Member_Leave(CODBCStatement& statement, std::uint32_t guildNo,
                              std::uint32_t charNo) const;
    bool p_Guild_Member_SetGrade(CODBCStatement& statement, std::uint32_t guildNo,
                                 std::uint32_t charNo, std::uint8_t grade) const;
    bool p_Guild_Member_SetExpRatio(CODBCStatement& statement, std::uint32_t guildNo,
                                    std::uint32_t charNo, std::uint16_t ratio) const;
    // Reads at most TournamentPairList::kReadCapacity pairs.
    bool p_GuildTournament_Get(CODBCStatement& statement, TournamentPairList& list) const;
    // Writes every pair or none: a refused pair leaves the tournament as it was.
    bool p_GuildTournament_Set(CODBCStatement& statement, TournamentPairList& list) const;
    bool p_GuildTournament_GetAllTournamentList(CODBCStatement& statement,
                                                TournamentKeyList& list) const;
    bool p_GuildTournament_Sync_with_world(CODBCStatement& statement, std::uint32_t value,
                                           std::uint32_t& result) const;
    // The academy wrappers: true when the call ran and the procedure answered 0; any other
    // outcome is written to the debug log. The rows, where there are any, wait for the caller.
    bool p_GuildAcademy_getGuildAcademyList(CODBCStatement& statement, std::int32_t& nRet) const;
    bool p_Guild_Academy_Member_GetAll(CODBCStatement& statement, std::uint32_t guildNo,
                                       std::int32_t& nRet) const;
    bool p_Guild_Academy_SetNotify(CODBCStatement& statement,
                                   GuildAcademyNotifyRecord& record) const;
    bool p_Guild_Academy_SetMaster(CODBCStatement& statement, std::uint32_t guildNo,
                                   std::uint32_t charNo, std::int32_t& nRet) const;
    bool p_Get_Guild_Academy_Reward_All(CODBCStatement& statement, std::uint32_t guildNo,
                                        std::uint8_t kind, std::int32_t& nRet) const;
    bool p_Get_Guild_Academy_Graduate_List(CODBCStatement& statement, std::uint32_t guildNo,
                                           std::int32_t& nRet) const;
};
