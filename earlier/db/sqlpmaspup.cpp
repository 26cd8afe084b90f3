/*
 * Wraps the two master-pupil removal procedures. Each presets record.result to -1, binds its
 * numbers in placeholder order, and lets Finish under Answer::XIs0 turn the answer into the bool.
 */
#include "earlier/db/sqlpmaspup.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

using EarlierProcedure::Answer;
using EarlierProcedure::Finish;

bool CSQLPMasPup::p_MasPup_DelMaster(CODBCStatement& statement, MasterRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_MasPup_DelMaster(?,?)}");
    call.In<SqlParam::U32>(record.charNo).Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs0, record.result);
}

bool CSQLPMasPup::p_MasPup_DelPupIls(CODBCStatement& statement, PupilsRecord& record) const {
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_MasPup_DelPupIls(?,?,?)}");
    // The master (link.a) is bound before the pupil (link.b), matching three placeholders with
    // result last.
    call.In<SqlParam::U32>(record.link.a)
        .In<SqlParam::U32>(record.link.b)
        .Out<SqlParam::U32>(record.result);
    return Finish(call, Answer::XIs0, record.result);
}

}  // namespace Earlier
