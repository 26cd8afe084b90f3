/*
 * Wraps the prison procedures. The four add and alter calls share Write, which binds four short
 * texts around one number and a longer text, then optionally the record's number, then the output
 * result. The "2" variants leave out the number and have one placeholder fewer. p_Prison_Get reads
 * two texts from one result row instead of from output parameters.
 */
#include "earlier/db/sqlpprison.h"

#include "earlier/db/earlierprocedure.h"
#include "earlier/db/roomreader.h"

namespace Earlier {

using EarlierProcedure::FinishRan;

bool CSQLPPrison::Write(CODBCStatement& statement, const char* callText, PrisonRecord& record,
                        bool withNumber) const {
    ProcedureCall call(statement, callText);
    call.InText(SqlText::W, record.textP, PrisonRecord::kShortTextLimit)
        .InText(SqlText::W, record.textQ, PrisonRecord::kShortTextLimit)
        .In<SqlParam::U16>(record.value)
        .InText(SqlText::W, record.textR, PrisonRecord::kShortTextLimit)
        .InText(SqlText::W, record.textS, PrisonRecord::kTextSLimit);
    // The optional number sits after textS and before the result, so the call text must carry
    // seven placeholders with it and six without.
    if (withNumber) call.In<SqlParam::U32>(record.number);
    // The procedure's answer lands in record.result; the returned bool comes from FinishRan.
    call.Out<SqlParam::U16>(record.result);
    return FinishRan(call);
}

bool CSQLPPrison::p_Prison_Add(CODBCStatement& statement, PrisonRecord& record) const {
    return Write(statement, "{CALL p_Prison_Add(?,?,?,?,?,?,?)}", record, true);
}

bool CSQLPPrison::p_Prison_Alter(CODBCStatement& statement, PrisonRecord& record) const {
    return Write(statement, "{CALL p_Prison_Alter(?,?,?,?,?,?,?)}", record, true);
}

bool CSQLPPrison::p_Prison_Add2(CODBCStatement& statement, PrisonRecord& record) const {
    return Write(statement, "{CALL p_Prison_Add2(?,?,?,?,?,?)}", record, false);
}

bool CSQLPPrison::p_Prison_Alter2(CODBCStatement& statement, PrisonRecord& record) const {
    return Write(statement, "{CALL p_Prison_Alter2(?,?,?,?,?,?)}", record, false);
}

bool CSQLPPrison::p_Prison_UpdateCharPrisonMin(CODBCStatement& statement,
                                               const PrisonMinutesRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Prison_UpdateCharPrisonMin(?,?)}");
    call.In<SqlParam::U32>(record.charNo).In<SqlParam::U16>(record.minutes);
    return FinishRan(call);
}

std::int32_t CSQLPPrison::p_Prison_Get(CODBCStatement& statement, PrisonReadRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Prison_Get(?)}");
    call.In<SqlParam::U32>(record.number);
    // Three outcomes: 0 when the call fails, -1 when it runs but yields no row, and otherwise the
    // outcome of reading the row.
    if (!call.Run()) return 0;
    if (!statement.Fetch()) {
        // The cursor is closed on each path after a successful run so the statement can be reused.
        statement.CloseCursor();
        return -1;
    }
    RoomReader row(statement, "p_Prison_Get");
    row.Text(record.text1).Text(record.text2);
    statement.CloseCursor();
    // This returns 0 when row.Fits() is false, the same value as a failed call, so callers cannot
    // tell those two cases apart.
    return row.Fits() ? 1 : 0;
}

}  // namespace Earlier
