/*
 * Guild procedure calls. Most members build a ProcedureCall on the caller's statement, bind the
 * record's fields to the call text's markers in marker order, and end through Finish, RunToEnd or
 * Run. Each result field is preset before binding, so an output the procedure leaves unset keeps
 * that preset. The notice and intro readers fetch one row through FetchRow, copy its columns with
 * RoomReader and then close the cursor. MoneyChange and SetValue hold the binding shared by
 * procedures with the same marker layout.
 */
#include "earlier/db/sqlpguild.h"

#include "earlier/db/earlierprocedure.h"
#include "earlier/db/roomreader.h"

namespace Earlier {

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;

// Shared by p_Guild_MoneyAdd and p_Guild_MomeySub, whose call texts differ only in name. Markers 1
// to 3 are guildNo, value and amount in, then output1, output2 and result out, six in all to match
// the six markers.
bool MoneyChange(CODBCStatement& statement, const char* callText, GuildMoneyRecord& record) {
    // Preset before binding, so a procedure that never sets its answer leaves 0 rather than an
    // earlier call's value.
    record.result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U32>(record.value)
        .In<SqlParam::U64>(record.amount)
        .Out<SqlParam::U64>(record.output1)
        .Out<SqlParam::U64>(record.output2)
        .Out<SqlParam::U8>(record.result);
    // Only record.result goes to Finish; output1 and output2 are left in the record for the
    // caller.
    return Finish(call, Answer::RanXIs1, record.result);
}

// P picks the SQL type of marker 2 and must match the record's Value: U8 for type and grade, U32
// for fame, U16 for stone level, U64 for experience.
template <SqlParam P, class Value>
bool SetValue(CODBCStatement& statement, const char* callText, GuildValueRecord<Value>& record) {
    record.result = 0;
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.guildNo);
    call.In<P>(record.value);
    call.Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

// The row of a reader: false with the flag 0 when the call does not run or gives no row.
bool FetchRow(ProcedureCall& call, CODBCStatement& statement, std::uint8_t& flag) {
    // Cleared first, so every false return leaves the flag 0.
    flag = 0;
    if (!call.Run()) return false;
    // On a row the cursor stays open for the caller's RoomReader, and the caller must close it.
    if (statement.Fetch()) return true;
    // Closed here when no row comes back, so the statement can be used again.
    statement.CloseCursor();
    return false;
}

}  // namespace

bool CSQLPGuild::p_Guild_GetAll(CODBCStatement& statement) const {
    // No markers; the result set is left open on the statement.
    ProcedureCall call(statement, "{CALL p_Guild_GetAll}");
    return call.Run();
}

bool CSQLPGuild::p_Guild_Make2(CODBCStatement& statement, GuildMakeRecord& record) const {
    record.result = 0;
    // Nine markers: two wide texts, five values in, then result and value9 out.
    ProcedureCall call(statement, "{CALL p_Guild_Make2(?,?,?,?,?,?,?,?,?)}");
    call.InText(SqlText::W, record.name, GuildMakeRecord::kNameLimit)
        .InText(SqlText::W, record.text2, GuildMakeRecord::kText2Limit)
        .In<SqlParam::U16>(record.value3)
        .In<SqlParam::U8>(record.value4)
        .In<SqlParam::U32>(record.value5)
        .In<SqlParam::U64>(record.value6)
        .In<SqlParam::U32>(record.value7)
        .Out<SqlParam::I32>(record.result)
        .Out<SqlParam::U64>(record.value9);
    // Unlike the other writers this ends with RunToEnd and a signed test: a result of 0 or below
    // is false even when the call ran.
    return call.RunToEnd() && record.result > 0;
}

bool CSQLPGuild::p_Guild_MoneyAdd(CODBCStatement& statement, GuildMoneyRecord& record) const {
    return MoneyChange(statement, "{CALL p_Guild_MoneyAdd(?,?,?,?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_MomeySub(CODBCStatement& statement, GuildMoneyRecord& record) const {
    return MoneyChange(statement, "{CALL p_Guild_MomeySub(?,?,?,?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetDismiss(CODBCStatement& statement, GuildDismissRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_SetDismiss(?,?,?,?)}");
    // The dismissal date is bound as a timestamp at marker 3.
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U8>(record.value)
        .In<SqlParam::Ts>(record.date)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPGuild::p_Guild_SetType(CODBCStatement& statement, GuildTypeRecord& record) const {
    return SetValue<SqlParam::U8>(statement, "{CALL p_Guild_SetType(?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetGrade(CODBCStatement& statement, GuildTypeRecord& record) const {
    return SetValue<SqlParam::U8>(statement, "{CALL p_Guild_SetGrade(?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetFame(CODBCStatement& statement, GuildFameRecord& record) const {
    return SetValue<SqlParam::U32>(statement, "{CALL p_Guild_SetFame(?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetStoneLevel(CODBCStatement& statement,
                                       GuildStoneLevelRecord& record) const {
    return SetValue<SqlParam::U16>(statement, "{CALL p_Guild_SetStoneLevel(?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetExp(CODBCStatement& statement, GuildExpRecord& record) const {
    return SetValue<SqlParam::U64>(statement, "{CALL p_Guild_SetExp(?,?,?)}", record);
}

bool CSQLPGuild::p_Guild_SetWar(CODBCStatement& statement, GuildWarRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_SetWar(?,?,?,?,?,?)}");
    // Three timestamps at markers 2 to 4; value is bound as U32b, not U32.
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::Ts>(record.date1)
        .In<SqlParam::Ts>(record.date2)
        .In<SqlParam::Ts>(record.date3)
        .In<SqlParam::U32b>(record.value)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPGuild::p_Guild_SetWarResult(CODBCStatement& statement,
                                      GuildWarResultRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_SetWarResult(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U32>(record.value1)
        .In<SqlParam::U32>(record.value2)
        .In<SqlParam::U32>(record.value3)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPGuild::p_Guild_GetNotify(CODBCStatement& statement, GuildNoticeRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Guild_GetNotify(?)}");
    call.In<SqlParam::U32>(record.guildNo);
    if (!FetchRow(call, statement, record.flag)) return false;
    // Columns are read in result order: date, then charId, then notice; changing the order would
    // read the wrong columns.
    RoomReader row(statement, "p_Guild_GetNotify");
    row.Time(record.date).Text(record.charId).Text(record.notice);
    // Closed before the fit check, so the cursor is closed on both outcomes.
    statement.CloseCursor();
    record.flag = row.Fits() ? 1 : 0;
    return row.Fits();
}

bool CSQLPGuild::p_Guild_SetNotify(CODBCStatement& statement, GuildNoticeRecord& record) const {
    constexpr std::size_t kCharIdLimit = 16;
    constexpr std::size_t kNoticeLimit = 512;
    // Copied out of the fixed rooms before the call is built, so the strings live as long as the
    // call. The limits 16 and 512 leave one byte of the 17- and 513-byte rooms unused.
    const std::string charId = record.charId.Str();
    const std::string notice = record.notice.Str();
    record.flag = 0;
    ProcedureCall call(statement, "{CALL p_Guild_SetNotify(?,?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .InText(SqlText::W, charId, kCharIdLimit)
        .InText(SqlText::W, notice, kNoticeLimit)
        .Out<SqlParam::U8>(record.flag);
    // The flag, not a separate result, carries the procedure's answer here.
    return Finish(call, Answer::RanXIs1, record.flag);
}

bool CSQLPGuild::p_Guild_GetIntro(CODBCStatement& statement, GuildIntroRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Guild_GetIntro(?)}");
    call.In<SqlParam::U32>(record.guildNo);
    if (!FetchRow(call, statement, record.flag)) return false;
    RoomReader row(statement, "p_Guild_GetIntro");
    row.Text(record.intro);
    statement.CloseCursor();
    record.flag = row.Fits() ? 1 : 0;
    return row.Fits();
}

bool CSQLPGuild::p_Guild_SetIntro(CODBCStatement& statement, GuildIntroRecord& record) const {
    // One below the 129-byte intro room.
    constexpr std::size_t kIntroLimit = 128;
    const std::string intro = record.intro.Str();
    record.flag = 0;
    ProcedureCall call(statement, "{CALL p_Guild_SetIntro(?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .InText(SqlText::W, intro, kIntroLimit)
        .Out<SqlParam::U8>(record.flag);
    return Finish(call, Answer::RanXIs1, record.flag);
}

bool CSQLPGuild::p_Guild_Member_Join(CODBCStatement& statement,
                                     GuildMemberJoinRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_Join(?,?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U8>(record.grade)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPGuild::p_Guild_Member_SetFlags(CODBCStatement& statement,
                                         GuildMemberFlagsRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_SetFlags(?,?,?,?)}");
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.flags)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

bool CSQLPGuild::p_Guild_Member_SetIntro(CODBCStatement& statement,
                                         GuildMemberIntroRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Guild_Member_SetIntro(?,?,?,?)}");
    // The member intro is a plain string, bound directly with its record's 64-character limit.
    call.In<SqlParam::U32>(record.guildNo)
        .In<SqlParam::U32>(record.charNo)
        .InText(SqlText::W, record.intro, GuildMemberIntroRecord::kIntroLimit)
        .Out<SqlParam::U8>(record.result);
    return Finish(call, Answer::RanXIs1, record.result);
}

}  // namespace Earlier
