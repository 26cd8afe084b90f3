/*
 * Wraps the guild, member, tournament and academy procedures on a shared CODBCStatement, binding
 * each call's inputs and outputs through ProcedureCall in placeholder order. Single-row getters
 * fetch one row, read it into the record and close the cursor so the statement can take its next
 * call. List getters fill a caller's span or a capped vector and mark each filled row. Guild and
 * member writes succeed on an output of 1, tournament and academy calls on 0, and the academy ones
 * report through AcademyAnswer, which logs each failure.
 */
#include "foundation/db/sqlpguild.h"

#include "foundation/db/procedurecall.h"
#include "foundation/debuglog.h"

namespace {

// The academy procedures answer 0 when they did their work; the rows of a reading one wait in
// the cursor, its answer arrives after them.
bool AcademyAnswer(SQLRETURN ret, std::int32_t nRet, const char* wrapper) {
    // Both the ODBC return and the procedure's own answer must pass; a successful execute whose
    // nRet is 3, for example, is logged with both values and reported as failure.
    if (OdbcSucceeded(ret) && nRet == 0) return true;
    DebugMsg("ERROR - CSQLPGuild::%s, ret(%d), nRet(%d)", wrapper, ret, nRet);
    return false;
}

}  // namespace

bool CSQLPGuild::p_Guild_Get(CODBCStatement& statement, GuildRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Guild_Get(?)}");
    call.In<SqlParam::U32>(record.guildNo);
    // On failure the record keeps what the caller put in it, since its columns are read only after
    // a row was fetched.
    if (!call.RunAndFetch()) return false;
    record.ReadColumns(statement);
    // Closing the cursor drops any further rows and frees the statement for the next call.
    statement.CloseCursor();
    return true;
}

bool CSQLPGuild::p_Guild_Set(CODBCStatement& statement, GuildRecord& record) const {
    // Cleared first so that a call which never answers leaves 0 in the record, not an earlier 1.
    record.result = 0;
    ProcedureCall call(statement,
                       "{CALL p_Guild_Set(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)}");
    // The 24 inputs follow the placeholders in order and the 25th placeholder is the output; a
    // column added or moved needs the call string and this chain changed together.
    call.In<SqlParam::U32>(record.guildNo)
        .InText(SqlText::W, record.name, GuildRecord::kNameLimit)
        .InText(SqlText::W, record.password, GuildRecord::kPasswordLimit)
        .In<SqlParam::U16>(record.maxMembers)
        .In<SqlParam::U64>(record.money)
        .In<SqlParam::U8>(record.type)
        .In<SqlParam::U8>(record.grade)
        .In<SqlParam::U32>(record.fame)
        .In<SqlParam::U16>(record.stoneLevel)
        .In<SqlParam::U64>(record.experience)
        .In<SqlParam::Ts>(record.createDate)
        .In<SqlParam::Ts>(record.warRequestDate)
        .In<SqlParam::Ts>(record.warStartDate)
        .In<SqlParam::Ts>(record.warEndDate)
        .In<SqlParam::U32>(record.enemyGuildNo)
        .In<SqlParam::U32>(record.winCount)
        .In<SqlParam::U32>(record.loseCount)
        .In<SqlParam::U32>(record.drawCount)
        .In<SqlParam::U8>(record.dismissStatus)
        .In<SqlParam::Ts>(record.dismissDate)
        .In<SqlParam::Ts>(record.notifyDate)
        .InText(SqlText::W, record.notifyCharId, GuildRecord::kNotifyCharIdLimit)
        .InText(SqlText::W, record.notify, GuildRecord::kNotifyLimit)
        .InText(SqlText::W, record.intro, GuildRecord::kIntroLimit)
        .Out<SqlParam::U8>(record.result);
    // Only an answer of 1 counts as written, unlike the academy procedures, which answer 0.
    return call.RunToEnd() && record.result == 1;
}

bool CSQLPGuild::p_Guild_GetCount(CODBCStatement& statement, std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Guild_GetCount(?)}");
    call.Out<SqlParam::U32>(count);
    return call.RunToEnd();
}

bool CSQLPGuild::p_Guild_Delete(CODBCStatement& statement, std::uint32_t guildNo) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Delete(?,?)}");
    call.In<SqlParam::U32>(guildNo).Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPGuild::p_Guild_GetMyNo(CODBCStatement& statement, std::uint32_t charNo,
                                 std::uint32_t& guildNo) const {
    // Zeroed first so that 0 means no guild: a character in no guild returns false even though the
    // call itself ran.
    guildNo = 0;
    ProcedureCall call(statement, "{CALL p_Guild_GetMyNo(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(guildNo);
    return call.RunToEnd() && guildNo != 0;
}

bool CSQLPGuild::p_Guild_GetName(CODBCStatement& statement, GuildNameRecord& record) const {
    // valid stays 0 on every failure path and becomes 1 only after the name was read.
    record.valid = 0;
    ProcedureCall call(statement, "{CALL p_Guild_GetName(?)}");
    call.In<SqlParam::U32>(record.guildNo);
    if (!call.RunAndFetch()) return false;
    statement.GetString(record.name);
    statement.CloseCursor();
    record.valid = 1;
    return true;
}

bool CSQLPGuild::p_Guild_GetList(CODBCStatement& statement, std::span<GuildNameRecord> rows) const {
    // Every row is marked invalid first, so the rows past the end of the result keep valid 0; with
    // a span of 10 and 3 guilds, rows 0 to 2 are filled and rows 3 to 9 stay 0. At most
    // rows.size() guilds are read, and an empty span runs the procedure but reads none.
    for (GuildNameRecord& row : rows) row.valid = 0;
    if (!ProcedureCall(statement, "{CALL p_Guild_GetList}").Run()) return false;
    for (GuildNameRecord& row : rows) {
        if (!statement.Fetch()) break;
        statement.GetLong(row.guildNo).GetString(row.name);
        row.valid = 1;
    }
    // Unread guilds beyond the span's size are dropped here.
    statement.CloseCursor();
    return true;
}

bool CSQLPGuild::p_Guild_GetListDetail(CODBCStatement& statement,
                                       std::span<GuildDetailRecord> rows) const {
    // Uses the same fill-and-mark scheme as p_Guild_GetList; the columns must be read in the order
    // number, name, maximum members, type, grade, fame, experience.
    for (GuildDetailRecord& row : rows) row.valid = 0;
    if (!ProcedureCall(statement, "{CALL p_Guild_GetListDetail}").Run()) return false;
    for (GuildDetailRecord& row : rows) {
        if (!statement.Fetch()) break;
        statement.GetLong(row.guildNo).GetString(row.name).GetUShort(row.maxMembers);
        statement.GetUTinyInt(row.type).GetUTinyInt(row.grade).GetLong(row.fame);
        statement.GetBigInt(row.experience);
        row.valid = 1;
    }
    statement.CloseCursor();
    return true;
}

bool CSQLPGuild::p_Guild_Member_Get(CODBCStatement& statement, GuildMemberRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Guild_Member_Get(?,?)}");
    call.In<SqlParam::U32>(record.guildNo).In<SqlParam::U32>(record.charNo);
    if (!call.RunAndFetch()) return false;
    record.ReadColumns(statement);
    statement.CloseCursor();
    return true;
}

// The members are left on the statement for the caller to fetch and close.
bool CSQLPGuild::p_Guild_Member_GetAll(CODBCStatement& statement, std::uint32_t guildNo) const {
    ProcedureCall call(statement, "{CALL p_Guild_Member_GetAll(?)}");
    call.In<SqlParam::U32>(guildNo);
    return call.Run();
}

bool CSQLPGuild::p_Guild_Member_GetCount(CODBCStatement& statement, std::uint32_t guildNo,
                                         std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Guild_Member_GetCount(?,?)}");
    call.In<SqlParam::U32>(guildNo).Out<SqlParam::U32>(count);
    return call.RunToEnd();
}

bool CSQLPGuild::p_Guild_Member_Leave(CODBCStatement& statement, std::uint32_t guildNo,
                                      std::uint32_t charNo) const {
    // Only an answer of 1 counts as the member having left.
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_Leave(?,?,?)}");
    call.In<SqlParam::U32>(guildNo).In<SqlParam::U32>(charNo).Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPGuild::p_Guild_Member_SetGrade(CODBCStatement& statement, std::uint32_t guildNo,
                                         std::uint32_t charNo, std::uint8_t grade) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_SetGrade(?,?,?,?)}");
    call.In<SqlParam::U32>(guildNo)
        .In<SqlParam::U32>(charNo)
        .In<SqlParam::U8>(grade)
        .Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPGuild::p_Guild_Member_SetExpRatio(CODBCStatement& statement, std::uint32_t guildNo,
                                            std::uint32_t charNo, std::uint16_t ratio) const {
    std::uint8_t result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_SetExpRatio(?,?,?,?)}");
    call.In<SqlParam::U32>(guildNo)
        .In<SqlParam::U32>(charNo)
        .In<SqlParam::U16>(ratio)
        .Out<SqlParam::U8>(result);
    return call.RunToEnd() && result == 1;
}

bool CSQLPGuild::p_GuildTournament_Get(CODBCStatement& statement, TournamentPairList& list) const {
    // pairs is cleared first, so a failed call leaves it empty with status -1.
    list.status = 0;
    list.pairs.clear();
    ProcedureCall call(statement, "{CALL p_GuildTournament_Get(?)}");
    call.In<SqlParam::U32>(list.tournamentKey);
    if (!call.Run()) {
        list.status = -1;
        return false;
    }
    // The size test comes before Fetch, so once kReadCapacity pairs are held no further row is
    // fetched; the close below drops the rest.
    while (list.pairs.size() < TournamentPairList::kReadCapacity && statement.Fetch()) {
        TournamentPair& pair = list.pairs.emplace_back();
        statement.GetUShort(pair.key).GetULong(pair.value);
    }
    statement.CloseCursor();
    return true;
}

bool CSQLPGuild::p_GuildTournament_Set(CODBCStatement& statement, TournamentPairList& list) const {
    // A bracket half written is a bracket nobody can read: all pairs go in one transaction.
    if (!statement.BeginTransaction()) return false;
    // With no pairs, the transaction opens and commits with nothing written, and the commit's
    // outcome is returned.
    for (const TournamentPair& pair : list.pairs) {
        // Reset for each pair, so after a failure status holds the answer of the pair that failed.
        list.status = 0;
        ProcedureCall call(statement, "{CALL p_GuildTournament_Set(?,?,?,?)}");
        call.In<SqlParam::U32>(list.tournamentKey)
            .In<SqlParam::U16>(pair.key)
            .In<SqlParam::U32>(pair.value)
            .Out<SqlParam::U32>(list.status);
        if (!call.RunToEnd() || list.status != 0) {
            DebugMsg(
                "ERROR - CSQLPGuild::p_GuildTournament_Set, nKey=%u, key %u, result %d: "
                "the tournament is left as it was",
                list.tournamentKey, pair.key, list.status);
            statement.EndTransaction(false);
            return false;
        }
    }
    // A failed commit reports false even when every pair was written.
    return statement.EndTransaction(true);
}

bool CSQLPGuild::p_GuildTournament_GetAllTournamentList(CODBCStatement& statement,
                                                        TournamentKeyList& list) const {
    list.status = 0;
    list.keys.clear();
    if (!ProcedureCall(statement, "{CALL p_GuildTournament_GetAllTournamentList}").Run()) {
        list.status = -1;
        return false;
    }
    // At most kCapacity keys are kept; a failed call leaves keys empty with status -1.
    while (list.keys.size() < TournamentKeyList::kCapacity && statement.Fetch())
        statement.GetLong(list.keys.emplace_back());
    statement.CloseCursor();
    return true;
}

bool CSQLPGuild::p_GuildTournament_Sync_with_world(CODBCStatement& statement, std::uint32_t value,
                                                   std::uint32_t& result) const {
    // Preset to all bits set. The return only says whether the call ran, so the caller judges the
    // procedure's answer from result.
    result = static_cast<std::uint32_t>(-1);
    ProcedureCall call(statement, "{CALL p_GuildTournament_Sync_with_world(?,?)}");
    call.In<SqlParam::U32>(value).Out<SqlParam::U32>(result);
    return call.RunToEnd();
}

bool CSQLPGuild::p_GuildAcademy_getGuildAcademyList(CODBCStatement& statement,
                                                    std::int32_t& nRet) const {
    nRet = 0;
    // The academy list rows are left open on the statement for the caller, so the cursor is not
    // closed here.
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_getGuildAcademyList(?)}");
    call.Out<SqlParam::I32>(nRet);
    return AcademyAnswer(call.Execute(), nRet, "p_GuildAcademy_getGuildAcademyList");
}

bool CSQLPGuild::p_Guild_Academy_Member_GetAll(CODBCStatement& statement, std::uint32_t guildNo,
                                               std::int32_t& nRet) const {
    nRet = 0;
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_getMemberList(?,?)}");
    call.In<SqlParam::U32>(guildNo).Out<SqlParam::I32>(nRet);
    return AcademyAnswer(call.Execute(), nRet, "p_Guild_Academy_Member_GetAll");
}

bool CSQLPGuild::p_Guild_Academy_SetNotify(CODBCStatement& statement,
                                           GuildAcademyNotifyRecord& record) const {
    record.nRet = 0;
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_setNotify(?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .InText(SqlText::W, record.notify, GuildAcademyNotifyRecord::kNotifyLimit)
        .Out<SqlParam::I32>(record.nRet);
    SQLRETURN ret = call.Execute();
    // Closing the cursor before judging lets the output answer, which follows any rows, reach
    // record.nRet.
    statement.CloseCursor();
    return AcademyAnswer(ret, record.nRet, "p_Guild_Academy_SetNotify");
}

bool CSQLPGuild::p_Guild_Academy_SetMaster(CODBCStatement& statement, std::uint32_t guildNo,
                                           std::uint32_t charNo, std::int32_t& nRet) const {
    nRet = 0;
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_setMaster(?,?,?)}");
    call.In<SqlParam::U32>(guildNo).In<SqlParam::U32>(charNo).Out<SqlParam::I32>(nRet);
    SQLRETURN ret = call.Execute();
    // As in p_Guild_Academy_SetNotify, nRet is judged only after the cursor is closed.
    statement.CloseCursor();
    return AcademyAnswer(ret, nRet, "p_Guild_Academy_SetMaster");
}

bool CSQLPGuild::p_Get_Guild_Academy_Reward_All(CODBCStatement& statement, std::uint32_t guildNo,
                                                std::uint8_t kind, std::int32_t& nRet) const {
    nRet = 0;
    // kind goes in as one byte; the rewards stay on the statement for the caller to fetch.
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_getRewardAll(?,?,?)}");
    call.In<SqlParam::U32>(guildNo).In<SqlParam::U8>(kind).Out<SqlParam::I32>(nRet);
    return AcademyAnswer(call.Execute(), nRet, "p_Get_Guild_Academy_Reward_All");
}

bool CSQLPGuild::p_Get_Guild_Academy_Graduate_List(CODBCStatement& statement, std::uint32_t guildNo,
                                                   std::int32_t& nRet) const {
    nRet = 0;
    // The graduates stay on the statement for the caller, like the other academy lists.
    ProcedureCall call(statement, "{CALL usp_GuildAcademy_getGraduateList(?,?)}");
    call.In<SqlParam::U32>(guildNo).Out<SqlParam::I32>(nRet);
    return AcademyAnswer(call.Execute(), nRet, "p_Get_Guild_Academy_Graduate_List");
}
