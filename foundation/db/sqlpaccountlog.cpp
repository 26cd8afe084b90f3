/*
 * Wraps the procedures of the account log, IP blocks, player reports and friend events in
 * ProcedureCall. Calls that return rows only run, and their rows wait in the statement's cursor
 * for the caller to fetch and close. Calls with outputs finish themselves with RunToEnd, because
 * their outputs are locals or record fields. Every output is preset first, so a failed call leaves
 * a known value behind.
 */
#include "foundation/db/sqlpaccountlog.h"

#include "foundation/db/procedurecall.h"

namespace {

// A condition-only call whose rows the caller reads.
bool RunWithCondition(CODBCStatement& statement, const char* callText,
                      const std::string& condition) {
    // The condition text is built by the console, so it is bound with no length limit, and the
    // cursor stays open for the caller.
    ProcedureCall call(statement, callText);
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit);
    return call.Run();
}

// A condition and a count output preset to -1.
std::int32_t CountWithCondition(CODBCStatement& statement, const char* callText,
                                const std::string& condition) {
    // The call's answer is ignored, so a failed run returns the -1 preset unchanged.
    std::int32_t count = -1;
    ProcedureCall call(statement, callText);
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit).Out<SqlParam::U32>(count);
    call.RunToEnd();
    return count;
}

}  // namespace

bool CSQLPAccountLog::p_AccountLog_Get(CODBCStatement& statement,
                                       const std::string& condition) const {
    return RunWithCondition(statement, "{CALL p_AccountLog_Get(?)}", condition);
}

bool CSQLPAccountLog::p_AccountLog_GetLog(CODBCStatement& statement,
                                          const std::string& condition) const {
    return RunWithCondition(statement, "{CALL p_AccountLog_GetLog(?)}", condition);
}

std::int32_t CSQLPAccountLog::p_AccountLog_GetLogCount(CODBCStatement& statement,
                                                       const std::string& condition) const {
    return CountWithCondition(statement, "{CALL p_AccountLog_GetLogCount(?,?)}", condition);
}

bool CSQLPAccountLog::p_IPBlock_IsBlock(CODBCStatement& statement, const std::string& ip,
                                        std::int32_t value, std::uint8_t& blocked) const {
    // The procedure takes the number first, then the address.
    ProcedureCall call(statement, "{CALL p_IPBlock_IsBlock(?,?,?)}");
    // The binding order follows the procedure: marker 1 the number, marker 2 the address checked
    // against kAddressLimit, marker 3 the blocked flag.
    call.In<SqlParam::I32>(value).InText(SqlText::A, ip, kAddressLimit).Out<SqlParam::I8>(blocked);
    return call.RunToEnd();
}

bool CSQLPAccountLog::p_IPBlock_Add(CODBCStatement& statement, IPBlockRecord& record) const {
    // The preset of -1 keeps a call that never wrote its output from reading as success, which is
    // 0.
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_IPBlock_Add(?,?,?,?)}");
    call.InText(SqlText::A, record.startIp, IPBlockRecord::kAddressLimit)
        .InText(SqlText::A, record.endIp, IPBlockRecord::kAddressLimit)
        .InText(SqlText::A, record.description, IPBlockRecord::kDescriptionLimit)
        .Out<SqlParam::I32>(record.result);
    return call.RunToEnd() && record.result == 0;
}

bool CSQLPAccountLog::p_IPBlock_GetList(CODBCStatement& statement) const {
    // The call has no markers. A temporary ProcedureCall is enough, since the rows stay on the
    // statement.
    return ProcedureCall(statement, "{CALL p_IPBlock_GetList}").Run();
}

bool CSQLPAccountLog::p_IPBlock_Delete(CODBCStatement& statement, const std::string& ip,
                                       std::int32_t& result) const {
    // The caller's result is preset so it holds -1 whenever the call fails before the procedure
    // answers.
    result = -1;
    ProcedureCall call(statement, "{CALL p_IPBlock_Delete(?,?)}");
    call.InText(SqlText::A, ip, kAddressLimit).Out<SqlParam::I32>(result);
    return call.RunToEnd() && result == 0;
}

std::int32_t CSQLPReport::p_Report_Get_Count_KVX(CODBCStatement& statement,
                                                 const std::string& condition) const {
    return CountWithCondition(statement, "{CALL p_Report_Get_Count_KVX(?,?)}", condition);
}

bool CSQLPReport::p_Report_Get_KVX(CODBCStatement& statement, const std::string& condition) const {
    return RunWithCondition(statement, "{CALL p_Report_Get_KVX(?)}", condition);
}

bool CSQLPReport::p_Report_Deal_KVX(CODBCStatement& statement,
                                    const ReportDealRecord& record) const {
    // The procedure's output is bound, as the call has it, and not read.
    std::uint8_t unread = 0;
    // The comment is measured in bytes, up to 256 in the game code page, but declared as 128 wide
    // characters for the column.
    ProcedureCall call(statement, "{CALL p_Report_Deal_KVX(?,?,?,?)}");
    call.In<SqlParam::U32>(record.reportNo)
        .In<SqlParam::U8>(record.result)
        .InText(SqlText::W, record.comment, ReportDealRecord::kCommentBytes,
                ReportDealRecord::kCommentLimit)
        .Out<SqlParam::U8>(unread);
    return call.RunToEnd();
}

// The friend rows are left in the cursor for the caller to fetch.
bool CSQLPEvent::p_Event_Friend_Get(CODBCStatement& statement, std::uint32_t userNo) const {
    ProcedureCall call(statement, "{CALL p_Event_Friend_Get(?)}");
    call.In<SqlParam::U32>(userNo);
    return call.Run();
}
