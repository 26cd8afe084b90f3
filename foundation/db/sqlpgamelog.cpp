/*
 * Passes caller-built log text to the game-log procedures as one text parameter with no length
 * limit. p_GameLog_Get and p_GameLog_GetLog leave their rows on the statement for the caller,
 * while the count comes back through an output.
 */
#include "foundation/db/sqlpgamelog.h"

#include "foundation/db/procedurecall.h"

bool CSQLPGameLog::p_GameLog_Get(CODBCStatement& statement, const std::string& condition) const {
    ProcedureCall call(statement, "{CALL p_GameLog_Get(?)}");
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit);
    return call.Run();
}

bool CSQLPGameLog::p_GameLog_GetLog(CODBCStatement& statement, const std::string& text) const {
    ProcedureCall call(statement, "{CALL p_GameLog_GetLog(?)}");
    call.InText(SqlText::A, text, ProcedureCall::kNoLimit);
    return call.Run();
}

std::int32_t CSQLPGameLog::p_GameLog_GetLogCount(CODBCStatement& statement,
                                                 const std::string& text) const {
    // Stays -1 when the call fails, which the caller reads as failure.
    std::int32_t count = -1;
    ProcedureCall call(statement, "{CALL p_GameLog_GetLogCount(?,?)}");
    call.InText(SqlText::A, text, ProcedureCall::kNoLimit).Out<SqlParam::U32>(count);
    call.RunToEnd();
    return count;
}
