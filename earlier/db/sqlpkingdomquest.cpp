/*
 * Wraps the kingdom quest procedures. Each method builds a ProcedureCall on the caller's
 * statement, binds its parameters in the order of the call's placeholders, and runs it. The
 * single-quest calls preset record.result to -1 before binding, so a call that fails or never
 * writes the output leaves -1 rather than a stale value.
 */
#include "earlier/db/sqlpkingdomquest.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;

std::int32_t CSQLPKingdomQuest::p_KingdomQuest_Get(CODBCStatement& statement,
                                                   KingdomQuestRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_KingdomQuest_Get(?,?,?)}");
    // Three placeholders in order: the number goes in, the 256 data bytes come back as binary so
    // zero bytes survive, and the result comes back last.
    call.In<SqlParam::U16>(record.number).OutBinary(record.data).Out<SqlParam::U32>(record.result);
    return EarlierProcedure::FinishOut(call, record.result);
}

bool CSQLPKingdomQuest::p_KingdomQuest_Set(CODBCStatement& statement,
                                           KingdomQuestRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_KingdomQuest_Set(?,?,?)}");
    // The data goes in as binary, mirroring Get. The bool comes from Finish judging record.result
    // under Answer::XIs0.
    call.In<SqlParam::U16>(record.number).InBinary(record.data).Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs0, record.result);
}

bool CSQLPKingdomQuest::p_KingdomQuest_Del(CODBCStatement& statement,
                                           KingdomQuestDelRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_KingdomQuest_Del(?,?)}");
    call.In<SqlParam::U16>(record.number).Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs0, record.result);
}

bool CSQLPKingdomQuest::p_KingdomQuest_GetAll(CODBCStatement& statement) const {
    ProcedureCall call(statement, "{CALL p_KingdomQuest_GetAll}");
    // There are no parameters, and the rows are left on the statement for the caller to fetch.
    return call.Run();
}

bool CSQLPKingdomQuest::p_KingdomQuest_GetNumOfKQ(CODBCStatement& statement,
                                                  std::uint32_t& count) const {
    // Zeroed before the call so that a failed or unanswered call cannot leave the caller's old
    // count behind.
    count = 0;
    ProcedureCall call(statement, "{CALL p_KingdomQuest_GetNumOfKQ(?)}");
    call.Out<SqlParam::U32>(count);
    return EarlierProcedure::FinishRan(call);
}

}  // namespace Earlier
