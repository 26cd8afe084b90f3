/*
 * Wraps the earlier edition's statistics procedures in two shapes. Read calls go through RunOpen,
 * which binds at most one text and runs the call, leaving the rows in the statement's cursor for
 * the caller to fetch. Add calls preset record.result to 0, bind the record's values in
 * placeholder order with the answer as the final output, and return what FinishOut makes of it.
 * The 16 reserved bytes of each add record are never bound.
 */
#include "earlier/db/sqlpstatistics.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

namespace {

using EarlierProcedure::FinishOut;

// Runs a call whose rows wait in the cursor for the caller.
bool RunOpen(CODBCStatement& statement, const char* callText) {
    // For call texts without placeholders, such as the five day calls.
    ProcedureCall call(statement, callText);
    return call.Run();
}

// Binds the single text placeholder; columnSize goes to InText unchanged and is left at its
// default of 0 by every caller except p_DayUser_Query.
bool RunOpen(CODBCStatement& statement, const char* callText, SqlText type, const std::string& text,
             std::size_t limit, SQLULEN columnSize = 0) {
    ProcedureCall call(statement, callText);
    call.InText(type, text, limit, columnSize);
    return call.Run();
}

}  // namespace

bool CSQLPStatistics::p_UserGender(CODBCStatement& statement, const std::string& date) const {
    // Date texts are bound as SqlText::W with kDateLimit, 10, as their limit; p_UserAge and
    // p_UserLocation bind theirs the same way.
    return RunOpen(statement, "{CALL p_UserGender(?)}", SqlText::W, date, kDateLimit);
}

bool CSQLPStatistics::p_UserAge(CODBCStatement& statement, const std::string& date) const {
    return RunOpen(statement, "{CALL p_UserAge(?)}", SqlText::W, date, kDateLimit);
}

bool CSQLPStatistics::p_UserLocation(CODBCStatement& statement, const std::string& date) const {
    return RunOpen(statement, "{CALL p_UserLocation(?)}", SqlText::W, date, kDateLimit);
}

bool CSQLPStatistics::p_UserGender_Query(CODBCStatement& statement,
                                         const std::string& condition) const {
    // Condition texts are bound as SqlText::A with ProcedureCall::kNoLimit in place of a byte
    // limit, unlike the date forms above.
    return RunOpen(statement, "{CALL p_UserGender_Query(?)}", SqlText::A, condition,
                   ProcedureCall::kNoLimit);
}

bool CSQLPStatistics::p_UserAge_Query(CODBCStatement& statement,
                                      const std::string& condition) const {
    return RunOpen(statement, "{CALL p_UserAge_Query(?)}", SqlText::A, condition,
                   ProcedureCall::kNoLimit);
}

bool CSQLPStatistics::p_UserLocation_Query(CODBCStatement& statement,
                                           const std::string& condition) const {
    return RunOpen(statement, "{CALL p_UserLocation_Query(?)}", SqlText::A, condition,
                   ProcedureCall::kNoLimit);
}

std::int32_t CSQLPStatistics::p_SameTimeChar_Add(CODBCStatement& statement,
                                                 SameTimeCharAddRecord& record) const {
    // With the zero preset, an answer the call never writes reads as 0 in record.result.
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_SameTimeChar_Add(?,?,?)}");
    call.In<SqlParam::I8>(record.world)
        .In<SqlParam::U32>(record.users)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

bool CSQLPStatistics::p_DayUser(CODBCStatement& statement) const {
    // The day calls take no arguments; each just runs, and the cursor is still open when RunOpen
    // returns.
    return RunOpen(statement, "{CALL p_DayUser()}");
}

bool CSQLPStatistics::p_DayConnectUser(CODBCStatement& statement) const {
    return RunOpen(statement, "{CALL p_DayConnectUser()}");
}

bool CSQLPStatistics::p_DayClassLevel(CODBCStatement& statement) const {
    return RunOpen(statement, "{CALL p_DayClassLevel()}");
}

bool CSQLPStatistics::p_DayClassLevelPlay(CODBCStatement& statement) const {
    return RunOpen(statement, "{CALL p_DayClassLevelPlay()}");
}

bool CSQLPStatistics::p_DayConnectionTime(CODBCStatement& statement) const {
    return RunOpen(statement, "{CALL p_DayConnectionTime()}");
}

std::int32_t CSQLPStatistics::p_DayUser_Add(CODBCStatement& statement,
                                            DayUserAddRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_DayUser_Add(?,?,?)}");
    // newUsers and then totalUsers fill the two input placeholders ahead of the result.
    call.In<SqlParam::U32>(record.newUsers)
        .In<SqlParam::U32>(record.totalUsers)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPStatistics::p_DayConnectUser_Add(CODBCStatement& statement,
                                                   DayConnectUserAddRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_DayConnectUser_Add(?,?)}");
    call.In<SqlParam::U32>(record.users).Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPStatistics::p_DayClassLevel_Add(CODBCStatement& statement,
                                                  DayClassLevelAddRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_DayClassLevel_Add(?,?,?,?,?)}");
    // Placeholder order is race, charClass, level, characters, result: five placeholders.
    call.In<SqlParam::I8>(record.race)
        .In<SqlParam::I8>(record.charClass)
        .In<SqlParam::U16>(record.level)
        .In<SqlParam::U32>(record.characters)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

std::int32_t CSQLPStatistics::p_DayClassLevelPlay_Add(CODBCStatement& statement,
                                                      DayClassLevelPlayAddRecord& record) const {
    record.result = 0;
    // The same four inputs as p_DayClassLevel_Add plus playMinutes ahead of the result, hence six
    // placeholders.
    ProcedureCall call(statement, "{CALL p_DayClassLevelPlay_Add(?,?,?,?,?,?)}");
    call.In<SqlParam::I8>(record.race)
        .In<SqlParam::I8>(record.charClass)
        .In<SqlParam::U16>(record.level)
        .In<SqlParam::U32>(record.characters)
        .In<SqlParam::U32>(record.playMinutes)
        .Out<SqlParam::U32>(record.result);
    return FinishOut(call, record.result);
}

bool CSQLPStatistics::p_DayUser_Query(CODBCStatement& statement,
                                      const std::string& condition) const {
    // Only this query binds its condition as wide (W) text and gives InText a column size, 256;
    // the other day queries bind SqlText::A and leave the size at 0.
    constexpr SQLULEN kColumnSize = 256;
    return RunOpen(statement, "{CALL p_DayUser_Query(?)}", SqlText::W, condition, kQueryLimit,
                   kColumnSize);
}

bool CSQLPStatistics::p_DayConnectUser_Query(CODBCStatement& statement,
                                             const std::string& condition) const {
    return RunOpen(statement, "{CALL p_DayConnectUser_Query(?)}", SqlText::A, condition,
                   kQueryLimit);
}

bool CSQLPStatistics::p_DayClassLevel_Query(CODBCStatement& statement,
                                            const std::string& condition) const {
    // Like its two neighbours, it passes kQueryLimit from the base class but no column size.
    return RunOpen(statement, "{CALL p_DayClassLevel_Query(?)}", SqlText::A, condition,
                   kQueryLimit);
}

bool CSQLPStatistics::p_DayClassLevelPlay_Query(CODBCStatement& statement,
                                                const std::string& condition) const {
    return RunOpen(statement, "{CALL p_DayClassLevelPlay_Query(?)}", SqlText::A, condition,
                   kQueryLimit);
}

}  // namespace Earlier
