/*
 * Wraps the earlier edition's report procedures, each building a ProcedureCall on the caller's
 * statement and binding values in the order of the call text's placeholders. The add and delete
 * calls return what FinishRan makes of the run. p_Report_Get fetches a single row, copies it
 * through a RoomReader and closes the cursor on every path after a successful run.
 */
#include "earlier/db/sqlpreport.h"

#include <span>

#include "earlier/db/earlierprocedure.h"
#include "earlier/db/roomreader.h"
#include "foundation/debuglog.h"

namespace Earlier {

using EarlierProcedure::FinishRan;

bool CSQLPReport::p_Report_Add(CODBCStatement& statement, ReportAddRecord& record) const {
    // The length is the buffer length the driver reads text E with: one beyond the room would
    // let it read past the record.
    if (record.textELength > ReportAddRecord::kTextERoom) {
        DebugMsg("ERROR - p_Report_Add: text E claims %u bytes, its room holds %zu",
                 record.textELength, ReportAddRecord::kTextERoom);
        return false;
    }
    ProcedureCall call(statement, "{CALL p_Report_Add(?,?,?,?,?,?,?,?)}");
    // Eight placeholders take eight bindings: number, texts A to D (limits 15 for A, B and C, 255
    // for D), then text E as exactly textELength bytes of its room, then the result.
    call.In<SqlParam::U32>(record.number)
        .InText(SqlText::W, record.textA, ReportAddRecord::kShortTextLimit)
        .InText(SqlText::W, record.textB, ReportAddRecord::kShortTextLimit)
        .In<SqlParam::U8>(record.value)
        .InText(SqlText::W, record.textC, ReportAddRecord::kShortTextLimit)
        .InText(SqlText::W, record.textD, ReportAddRecord::kTextDLimit)
        .InLongText(std::span<const char>(record.textE.data(), record.textELength))
        .Out<SqlParam::U32>(record.result);
    return FinishRan(call);
}

bool CSQLPReport::p_Report_Del(CODBCStatement& statement, ReportDelRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Report_Del(?,?)}");
    call.In<SqlParam::U32>(record.reportNo).Out<SqlParam::U16>(record.answer);
    return FinishRan(call);
}

std::int32_t CSQLPReport::p_Report_Get(CODBCStatement& statement, ReportReadRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Report_Get(?,?)}");
    call.In<SqlParam::U32>(record.number).In<SqlParam::U8>(record.value);
    if (!call.Run()) return 0;
    // The cursor is closed here as well, so the statement is ready for its next call even when no
    // row came back.
    if (!statement.Fetch()) {
        statement.CloseCursor();
        return -1;
    }
    RoomReader row(statement, "p_Report_Get");
    row.Long(record.column1).UTinyInt(record.column2).Bytes(record.column3, record.column3Length);
    statement.CloseCursor();
    return row.Fits() ? 1 : 0;
}

}  // namespace Earlier
