/*
 * Wraps the master and pupil procedures. The writers return true only when the procedure's output
 * is 0, and -1 is preset so that a call which never writes it reads as failure. p_MasPup_GetAll
 * leaves its rows for the caller.
 */
#include "foundation/db/sqlpmaspup.h"

#include "foundation/db/procedurecall.h"

bool CSQLPMasPup::p_MasPup_SetMaster(CODBCStatement& statement, const MasterPupilLink& link) const {
    std::int32_t result = -1;
    // The procedure takes the master first.
    ProcedureCall call(statement, "{CALL p_MasPup_SetMaster(?,?,?,?)}");
    // Here the master is b.
    call.In<SqlParam::U32>(link.b)
        .In<SqlParam::U32>(link.a)
        .In<SqlParam::U32>(link.c)
        .Out<SqlParam::U32>(result);
    // RunToEnd's answer is not checked; only result decides.
    call.RunToEnd();
    return result == 0;
}

bool CSQLPMasPup::p_MasPup_SetPupils(CODBCStatement& statement, const MasterPupilLink& link) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_MasPup_SetPupils(?,?,?,?)}");
    // Here the character a is the master, so the fields go in their own order.
    call.In<SqlParam::U32>(link.a)
        .In<SqlParam::U32>(link.b)
        .In<SqlParam::U32>(link.c)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPMasPup::p_MasPup_GetAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_MasPup_GetAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPMasPup::p_MasPup_DelAll(CODBCStatement& statement, std::uint32_t charNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_MasPup_DelAll(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    return call.RunToEnd() && result == 0;
}
