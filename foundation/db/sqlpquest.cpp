/*
 * Binds each quest procedure's arguments in placeholder order and runs it through ProcedureCall.
 * The setter and the delete treat the procedure's answer 0 as success, while p_Quest_GetAll leaves
 * the quest rows on the statement for the caller.
 */
#include "foundation/db/sqlpquest.h"

#include "foundation/db/procedurecall.h"

bool CSQLPQuest::p_Quest_Set(CODBCStatement& statement, const QuestRecord& record) const {
    // Stays -1 unless the procedure answers, so a call that could not run reads as failure.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Quest_Set(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.questId)
        .In<SqlParam::I8>(record.state)
        .InBinary(record.data)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPQuest::p_Quest_Del(CODBCStatement& statement, std::uint32_t charNo,
                             std::uint32_t questId) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Quest_Del(?,?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U32>(questId).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPQuest::p_Quest_GetAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Quest_GetAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}
