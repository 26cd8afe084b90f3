/*
 * Wraps the operator, menu authority and operator log procedures. Each method binds its inputs,
 * with wide text bound under per-field limits, runs the call and judges success from an output
 * value rather than from the run. Operator and menu writers succeed when the procedure answers 1,
 * while Logon and Add succeed when a nonzero operator number comes back. The three log writers
 * return the procedure's number as is, and the GetAll and p_OPLog_Get calls leave their rows for
 * the caller to fetch.
 */
#include "foundation/db/sqlpoperator.h"

#include "foundation/db/procedurecall.h"

bool CSQLPOperator::p_Operator_Logon(CODBCStatement& statement, OperatorRecord& record) const {
    // Preset to 0 so that a failed logon, or a call that never writes the number, returns false.
    record.number = 0;
    ProcedureCall call(statement, "{CALL p_Operator_Logon(?,?,?,?)}");
    call.InText(SqlText::W, record.id, OperatorRecord::kIdLimit)
        .InText(SqlText::W, record.password, OperatorRecord::kPasswordLimit)
        .Out<SqlParam::U32>(record.number)
        .Out<SqlParam::I8>(record.level);
    call.RunToEnd();
    return record.number != 0;
}

bool CSQLPOperator::p_Operator_GetAll(CODBCStatement& statement) const {
    // The procedure takes no parameters, so the call text has no parentheses.
    return ProcedureCall(statement, "{CALL p_Operator_GetAll}").Run();
}

bool CSQLPOperator::p_Operator_Add(CODBCStatement& statement, OperatorRecord& record) const {
    record.number = 0;
    ProcedureCall call(statement, "{CALL p_Operator_Add(?,?,?,?)}");
    // The first placeholder is the output for the new operator's number, ahead of the inputs.
    call.Out<SqlParam::U32>(record.number)
        .InText(SqlText::W, record.id, OperatorRecord::kIdLimit)
        .InText(SqlText::W, record.password, OperatorRecord::kPasswordLimit)
        .In<SqlParam::I8>(record.level);
    return call.RunToEnd() && record.number != 0;
}

bool CSQLPOperator::p_Operator_SetPW(CODBCStatement& statement, OperatorRecord& record) const {
    // Preset to 0 because only 1 counts as success here, unlike the 0-means-success answers of the
    // item and holy promise procedures.
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Operator_SetPW(?,?,?)}");
    call.In<SqlParam::U32>(record.number)
        .InText(SqlText::W, record.password, OperatorRecord::kPasswordLimit)
        .Out<SqlParam::U32>(record.result);
    call.RunToEnd();
    return record.result == 1;
}

bool CSQLPOperator::p_Operator_SetLevel(CODBCStatement& statement, OperatorRecord& record) const {
    record.result = 0;
    ProcedureCall call(statement, "{CALL p_Operator_SetLevel(?,?,?)}");
    call.In<SqlParam::U32>(record.number)
        .In<SqlParam::I8>(record.level)
        .Out<SqlParam::U32>(record.result);
    call.RunToEnd();
    return record.result == 1;
}

bool CSQLPOperator::p_Operator_Del(CODBCStatement& statement, OperatorRecord& record) const {
    std::int8_t answer = 0;
    ProcedureCall call(statement, "{CALL p_Operator_Del(?,?)}");
    call.In<SqlParam::U32>(record.number).Out<SqlParam::I8>(answer);
    bool ran = call.RunToEnd();
    // The 8-bit answer is widened into record.result. It is set even when the run failed, and then
    // holds 0.
    record.result = answer;
    return ran && answer == 1;
}

bool CSQLPOperator::p_KVXMenu_GetAuthAll(CODBCStatement& statement) const {
    return ProcedureCall(statement, "{CALL p_KVXMenu_GetAuthAll}").Run();
}

bool CSQLPOperator::p_KVXMenu_SetAuth(CODBCStatement& statement, const MenuAuthority& row) const {
    // Starts at 0 so that only an explicit 1 from the procedure counts.
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_KVXMenu_SetAuth(?,?,?)}");
    call.InText(SqlText::W, row.name, MenuAuthority::kNameLimit)
        .In<SqlParam::I8>(row.requiredLevel)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 1;
}

std::uint32_t CSQLPOperator::p_OPLog_Add_All(CODBCStatement& statement,
                                             const OpLogRecord& record) const {
    // Returned as the procedure wrote it, or 0 when the call never set it.
    std::uint32_t nRet = 0;
    ProcedureCall call(statement, "{CALL p_OPLog_Add_All(?,?,?,?,?,?,?,?)}");
    // The log variants differ only in what they send: this one sends both targetNumber and value.
    call.In<SqlParam::U32>(record.operatorNo)
        .InText(SqlText::W, record.operatorIP, OpLogRecord::kIpLimit)
        .In<SqlParam::U16>(record.typeCode)
        .In<SqlParam::I32>(record.targetNumber)
        .InText(SqlText::W, record.targetText, OpLogRecord::kTargetTextLimit)
        .In<SqlParam::I32>(record.value)
        .InText(SqlText::W, record.text, OpLogRecord::kTextLimit)
        .Out<SqlParam::U32>(nRet);
    call.RunToEnd();
    return nRet;
}

std::uint32_t CSQLPOperator::p_OPLog_Add_ToIP(CODBCStatement& statement,
                                              const OpLogRecord& record) const {
    std::uint32_t nRet = 0;
    ProcedureCall call(statement, "{CALL p_OPLog_Add_ToIP(?,?,?,?,?,?)}");
    // This variant sends no targetNumber and no value.
    call.In<SqlParam::U32>(record.operatorNo)
        .InText(SqlText::W, record.operatorIP, OpLogRecord::kIpLimit)
        .In<SqlParam::U16>(record.typeCode)
        .InText(SqlText::W, record.targetText, OpLogRecord::kTargetTextLimit)
        .InText(SqlText::W, record.text, OpLogRecord::kTextLimit)
        .Out<SqlParam::U32>(nRet);
    call.RunToEnd();
    return nRet;
}

std::uint32_t CSQLPOperator::p_OPLog_Add_ToUserNo(CODBCStatement& statement,
                                                  const OpLogRecord& record) const {
    std::uint32_t nRet = 0;
    ProcedureCall call(statement, "{CALL p_OPLog_Add_ToUserNo(?,?,?,?,?,?,?)}");
    // This variant sends targetNumber but not value.
    call.In<SqlParam::U32>(record.operatorNo)
        .InText(SqlText::W, record.operatorIP, OpLogRecord::kIpLimit)
        .In<SqlParam::U16>(record.typeCode)
        .In<SqlParam::I32>(record.targetNumber)
        .InText(SqlText::W, record.targetText, OpLogRecord::kTargetTextLimit)
        .InText(SqlText::W, record.text, OpLogRecord::kTextLimit)
        .Out<SqlParam::U32>(nRet);
    call.RunToEnd();
    return nRet;
}

bool CSQLPOperator::p_OPLog_Get(CODBCStatement& statement, const std::string& condition) const {
    ProcedureCall call(statement, "{CALL p_OPLog_Get(?)}");
    // The condition is passed as narrow text with no length limit.
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit);
    return call.Run();
}

std::int32_t CSQLPOperator::p_OPLog_GetCount(CODBCStatement& statement,
                                             const std::string& condition) const {
    // -1 when the call never sets the count, so a failure differs from an empty result of 0.
    std::int32_t count = -1;
    ProcedureCall call(statement, "{CALL p_OPLog_GetCount(?,?)}");
    call.InText(SqlText::A, condition, ProcedureCall::kNoLimit).Out<SqlParam::I32>(count);
    call.RunToEnd();
    return count;
}
