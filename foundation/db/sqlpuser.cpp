/*
 * Wraps the account, cash, payment and PC-room procedures, each call binding its arguments in
 * placeholder order through ProcedureCall. Single-value lookups fetch one row, read its columns in
 * result order and close the cursor before answering. List calls answer only whether the procedure
 * ran and leave their rows on the statement for the caller. Procedures that answer through an
 * output parameter start from a sentinel, so a call that did not run never reads as success.
 */
#include "foundation/db/sqlpuser.h"

#include "foundation/db/procedurecall.h"

bool CSQLPUser::p_UserGetUserID(CODBCStatement& statement, UserIdRecord& record) const {
    // Cleared first so a failed call or an empty result leaves found at 0; it becomes 1 only after
    // the row's ID is read.
    record.found = 0;
    ProcedureCall call(statement, "{CALL p_UserGetUserID(?)}");
    call.In<SqlParam::U32>(record.userNo);
    if (!call.RunAndFetch()) return false;
    statement.GetString(record.userId);
    // The cursor must be closed before the statement runs another procedure.
    statement.CloseCursor();
    record.found = 1;
    return true;
}

bool CSQLPUser::p_UserGetUserNo(CODBCStatement& statement, UserNoRecord& record) const {
    // Cleared first: on failure or no row the caller sees account number 0.
    record.userNo = 0;
    ProcedureCall call(statement, "{CALL p_UserGetUserNo(?)}");
    call.InText(SqlText::W, record.userId, UserNoRecord::kUserIdLimit);
    if (!call.RunAndFetch()) return false;
    statement.GetLong(record.userNo);
    statement.CloseCursor();
    return true;
}

std::int32_t CSQLPUser::p_UserGetRecordCount(CODBCStatement& statement) const {
    ProcedureCall call(statement, "{CALL p_UserGetRecordCount}");
    // No run and no row both answer -1, which no count can be.
    if (!call.RunAndFetch()) return -1;
    std::int32_t count = 0;
    statement.GetLong(count);
    statement.CloseCursor();
    return count;
}

bool CSQLPUser::p_UserGetAuthList(CODBCStatement& statement) const {
    // Leaves the authority rows on the statement for the caller.
    return ProcedureCall(statement, "{CALL p_UserGetAuthList}").Run();
}

bool CSQLPUser::p_UserSetAuthLoginable(CODBCStatement& statement, std::uint32_t userNo,
                                       std::uint32_t authority) const {
    ProcedureCall call(statement, "{CALL p_UserSetAuthLoginable(?,?)}");
    call.In<SqlParam::U32>(userNo).In<SqlParam::U32>(authority);
    return call.Run();
}

bool CSQLPUser::usp_UserSearch(CODBCStatement& statement, std::uint32_t kind,
                               const std::string& text) const {
    ProcedureCall call(statement, "{CALL usp_UserSearch(?,?)}");
    // The search text goes as wide text with no length limit.
    call.In<SqlParam::U32>(kind).InText(SqlText::W, text, ProcedureCall::kNoLimit);
    return call.Run();
}

std::int32_t CSQLPUser::usp_UserInsertForAdmin(CODBCStatement& statement,
                                               const NewAccountRecord& record) const {
    // -1 is kept when the procedure sets no answer, which is the header's none-made value.
    std::int32_t result = -1;
    ProcedureCall call(statement, "{CALL usp_UserInsertForAdmin(?,?,?,?,?)}");
    call.InText(SqlText::W, record.userId, NewAccountRecord::kUserIdLimit)
        .InText(SqlText::W, record.password, NewAccountRecord::kPasswordLimit)
        .InText(SqlText::W, record.userName, NewAccountRecord::kUserNameLimit)
        .In<SqlParam::I8>(record.authority)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result;
}

bool CSQLPUser::usp_User_SetBlock(CODBCStatement& statement, std::uint32_t userNo,
                                  std::int8_t block) const {
    std::int32_t result = 0;
    ProcedureCall call(statement, "{CALL usp_User_SetBlock(?,?,?)}");
    call.In<SqlParam::U32>(userNo).In<SqlParam::I8>(block).Out<SqlParam::I32>(result);
    // Only a completed run whose procedure answered 1 counts as success; the preset 0 covers a
    // procedure that answered nothing.
    return call.RunToEnd() && result == 1;
}

bool CSQLPUser::usp_User_getUser(CODBCStatement& statement, UserRecord& record) const {
    ProcedureCall call(statement, "{CALL usp_User_getUser(?)}");
    call.In<SqlParam::U32>(record.userNo);
    SQLRETURN ret = call.Execute();
    // Stored before any check, so the caller gets the ODBC answer even when the call failed.
    record.result = ret;
    if (!OdbcSucceeded(ret) || !statement.Fetch()) return false;
    // The reads follow the column order of the result: number, ID, password, name, three small
    // values, text and date.
    statement.GetLong(record.userNo).GetString(record.userId).GetString(record.password);
    statement.GetString(record.userName).GetUTinyInt(record.value1).GetUTinyInt(record.value2);
    statement.GetUTinyInt(record.value3).GetString(record.text4).GetTimestamp(record.date);
    statement.CloseCursor();
    return true;
}

std::int32_t CSQLPUser::usp_KVX_setPayAgreement(CODBCStatement& statement, std::uint32_t rowNo,
                                                std::uint32_t userNo, std::uint32_t state) const {
    std::int32_t result = kAgreementDbError;
    // The procedure takes the account first, then the agreement row.
    ProcedureCall call(statement, "{CALL usp_KVX_setPayAgreement(?,?,?,?)}");
    call.In<SqlParam::U32>(userNo)
        .In<SqlParam::U32>(rowNo)
        .In<SqlParam::U32>(state)
        .Out<SqlParam::U32>(result);
    // A call that did not run answers kAgreementDbError, whatever the output holds.
    return call.RunToEnd() ? result : kAgreementDbError;
}

bool CSQLPUser::usp_KVX_getPayAgreement(CODBCStatement& statement, std::uint32_t userNo,
                                        std::uint32_t kind, AgreementRecord& record) const {
    ProcedureCall call(statement, "{CALL usp_KVX_getPayAgreement(?,?)}");
    call.In<SqlParam::U32>(userNo).In<SqlParam::U32>(kind);
    if (!call.Run()) return false;
    // Only the first row is looked at; any further rows are dropped when the cursor closes.
    bool read = false;
    if (statement.Fetch()) {
        std::uint32_t owner = 0;
        // record.rowNo is written before the owner check, so a false answer can still leave it
        // changed.
        statement.GetLong(record.rowNo).GetLong(owner);
        // A row of another account is not this account's agreement.
        if (owner == userNo) {
            statement.GetString(record.parentName).GetString(record.parentResidentNo);
            statement.GetString(record.phone).GetLong(record.state);
            statement.GetString(record.applicationDate).GetString(record.expiryDate);
            read = true;
        }
    }
    // Closed on every path after the run, whether a row was read, skipped or absent.
    statement.CloseCursor();
    return read;
}

bool CSQLPUser::usp_Cash_getCash(CODBCStatement& statement, std::uint32_t userNo, std::int8_t kind,
                                 std::int32_t& cash) const {
    // Preset to -1 so a procedure that sets nothing reads as no cash; an answer of -1 from the
    // procedure reads the same way.
    cash = -1;
    ProcedureCall call(statement, "{CALL usp_Cash_getCash(?,?,?)}");
    call.In<SqlParam::U32>(userNo).In<SqlParam::I8>(kind).Out<SqlParam::U32>(cash);
    return call.RunToEnd() && cash != -1;
}

bool CSQLPUser::usp_Cash_setCash(CODBCStatement& statement, std::uint32_t userNo, std::int8_t kind,
                                 std::int32_t amount, const std::string& text) const {
    ProcedureCall call(statement, "{CALL usp_Cash_setCash(?,?,?,?)}");
    // The note text goes as wide text limited to kCashTextLimit (20).
    call.In<SqlParam::U32>(userNo).In<SqlParam::I8>(kind).In<SqlParam::I32>(amount).InText(
        SqlText::W, text, kCashTextLimit);
    return call.Run();
}

bool CSQLPUser::usp_KVX_getPayList(CODBCStatement& statement, std::uint32_t userNo) const {
    ProcedureCall call(statement, "{CALL usp_KVX_getPayList(?)}");
    call.In<SqlParam::U32>(userNo);
    return call.Run();
}

bool CSQLPUser::usp_KVX_getBuyList(CODBCStatement& statement, std::uint32_t userNo) const {
    ProcedureCall call(statement, "{CALL usp_KVX_getBuyList(?)}");
    call.In<SqlParam::U32>(userNo);
    return call.Run();
}

bool CSQLPPcbang::usp_Pcbang_getPcbangList(CODBCStatement& statement) const {
    // Leaves the PC-room rows on the statement for the caller.
    return ProcedureCall(statement, "{CALL usp_Pcbang_getPcbangList}").Run();
}

bool CSQLPPcbang::usp_Pcbang_setConfirm(CODBCStatement& statement, std::uint32_t roomNo,
                                        std::int32_t confirm) const {
    ProcedureCall call(statement, "{CALL usp_Pcbang_setConfirm(?,?)}");
    call.In<SqlParam::U32>(roomNo).In<SqlParam::I32>(confirm);
    return call.Run();
}
