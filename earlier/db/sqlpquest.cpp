/*
 * Wraps three quest procedures of the earlier edition. p_Quest_Get binds a character number and a
 * quest number as inputs and reads the state, the data and the answer back through output
 * parameters. The two list calls share GetList, which only runs the call and leaves its rows in
 * the statement's cursor for the caller to fetch.
 */
#include "earlier/db/sqlpquest.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

std::int32_t CSQLPQuest::p_Quest_Get(CODBCStatement& statement, QuestGetRecord& record) const {
    // Preset, so an answer the call never writes leaves -1 in record.result.
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Quest_Get(?,?,?,?,?)}");
    call.In<SqlParam::U32>(record.quest.charNo)
        .In<SqlParam::U32>(record.quest.questId)
        .Out<SqlParam::I8>(record.quest.state)
        .OutBinary(record.quest.data)
        .Out<SqlParam::U32>(record.result);
    return EarlierProcedure::FinishOut(call, record.result);
}

bool CSQLPQuest::GetList(CODBCStatement& statement, const char* callText, std::uint32_t charNo,
                         std::uint8_t limit) const {
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(charNo).In<SqlParam::I8>(limit);
    return call.Run();
}

bool CSQLPQuest::p_Quest_GetAllDoing(CODBCStatement& statement, std::uint32_t charNo,
                                     std::uint8_t limit) const {
    return GetList(statement, "{CALL p_Quest_GetAllDoing(?,?)}", charNo, limit);
}

bool CSQLPQuest::p_Quest_GetAllDone(CODBCStatement& statement, std::uint32_t charNo,
                                    std::uint8_t limit) const {
    return GetList(statement, "{CALL p_Quest_GetAllDone(?,?)}", charNo, limit);
}

}  // namespace Earlier
