#include "foundation/db/sqlpoperator.h"

#include "foundation/db/procedurecall.h"

bool CSQLPOperator::p_Operator_Logon(CODBCStatement& statement, OperatorRecord& record) const {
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
    return ProcedureCall(statement, "{CALL p_Operator_GetAll}").Run();
}

bool CSQLPOperator::p_Operator_Add(CODBCStatement& statement, OperatorRecord& record) const {
    record.number = 0;
    ProcedureCall call(statement, "{CALL p_Operator_Add(?,?,?,?)}");
    call.Out<SqlParam::U32>(record.number)
        .InText(SqlText::W, record.id, OperatorRecord::kIdLimit)
        .InText(SqlText::W, record.password, OperatorRecord::kPasswordLimit)
        .In<SqlParam::I8>(record.level);
    return call.RunToEnd() && record.number != 0;
}

bool CSQLPOperator::p_Operator_SetPW(CODBCStatement& statement, OperatorRecord& record) const {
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
    record.result = answer;
    return ran && answer == 1;
}

bool CSQLPOperator::p_KVXMenu_GetAuthAll(CODBCStatement& statement) const {
    return ProcedureCall(statement, "{CALL p_KVXMenu_GetAuthAll}").Run();
}

bool CSQLPOperator::p_KVXMenu_SetAuth(CODBCStatement& statement, const MenuAuthority& row) const {
    std::uint32_t result = 0;
    ProcedureCall call(statement, "{CALL p_KVXMenu_SetAuth(?,?,?)}");
    call.InText(SqlText::W, row.name, MenuAuthority::kNameLimit)
        .In<SqlParam::I8>(row.requiredLevel)
        .Out<SqlParam::U32>(result);
    call.RunToEnd();
    return result == 1;
}
