/*
 * Wraps the friend-list procedures on a shared CODBCStatement, binding each call's inputs and
 * outputs through ProcedureCall in placeholder order. The deletes succeed only on an answer of 0.
 * p_Friend_Get reads one row into the record, and p_Friend_GetAll leaves its rows on the statement
 * for the caller to fetch.
 */
#include "foundation/db/sqlpfriend.h"

#include "foundation/db/procedurecall.h"

bool CSQLPFriend::p_Friend_Del(CODBCStatement& statement, std::uint32_t charNo,
                               std::uint32_t friendNo) const {
    // Starts at -1, so a call that never writes the answer reports failure; only 0 counts as
    // deleted.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Friend_Del(?,?,?)}");
    call.In<SqlParam::U32>(charNo).In<SqlParam::U32>(friendNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPFriend::p_Friend_Del_All(CODBCStatement& statement, std::uint32_t charNo) const {
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL p_Friend_Del_All(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 0;
}

bool CSQLPFriend::p_Friend_Get(CODBCStatement& statement, FriendRecord& record) const {
    record.status = -1;
    ProcedureCall call(statement, "{CALL p_Friend_Get(?,?)}");
    call.In<SqlParam::U32>(record.charNo).In<SqlParam::U32>(record.friendNo);
    SQLRETURN ret = call.Execute();
    record.status = ret;
    // A failed call and an empty result both return false, but status is already set, so the
    // caller can tell the two apart.
    if (!OdbcSucceeded(ret) || !statement.Fetch()) return false;
    statement.GetULong(record.friendNo).GetUTinyInt(record.value4).GetString(record.name);
    statement.GetUTinyInt(record.value6).GetUShort(record.value7).GetString(record.text);
    statement.GetTimestamp(record.date);
    return true;
}

bool CSQLPFriend::p_Friend_GetAll(CODBCStatement& statement, std::uint32_t charNo) const {
    ProcedureCall call(statement, "{CALL p_Friend_GetAll(?)}");
    call.In<SqlParam::U32>(charNo);
    return call.Run();
}

bool CSQLPFriend::p_Friend_GetNumOfFriend(CODBCStatement& statement, std::uint32_t charNo,
                                          std::uint32_t& count) const {
    ProcedureCall call(statement, "{CALL p_Friend_GetNumOfFriend(?,?)}");
    call.In<SqlParam::U32>(charNo).Out<SqlParam::U32>(count);
    // Nothing here resets count, so the caller should read it only when this returns true.
    return call.RunToEnd();
}
