// The procedure wrappers of the operator database: operator accounts and the menu-authority
// table.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"

class CODBCStatement;

// One row of the menu-authority table: the menu's number and name as the database holds them,
// and the highest operator level (0 to 4) that may write on the menu's page.
struct MenuAuthority {
    static constexpr std::size_t kNameLimit = 19;

    std::uint8_t menuNo = 0;
    std::string name;
    std::uint8_t requiredLevel = 0;
};

class CSQLPOperator {
public:
    // Checks record.id and record.password; on success fills record.number and record.level.
    bool p_Operator_Logon(CODBCStatement& statement, OperatorRecord& record) const;
    bool p_Operator_GetAll(CODBCStatement& statement) const;
    // Creates the operator record.id with record.password and record.level; record.number
    // becomes the new operator's number, 0 when none was made.
    bool p_Operator_Add(CODBCStatement& statement, OperatorRecord& record) const;
    bool p_Operator_SetPW(CODBCStatement& statement, OperatorRecord& record) const;
    bool p_Operator_SetLevel(CODBCStatement& statement, OperatorRecord& record) const;
    // Deletes operator record.number; record.result is the procedure's answer (1 deleted).
    bool p_Operator_Del(CODBCStatement& statement, OperatorRecord& record) const;
    bool p_KVXMenu_GetAuthAll(CODBCStatement& statement) const;
    bool p_KVXMenu_SetAuth(CODBCStatement& statement, const MenuAuthority& row) const;

    // The action-log writers answer the procedure's nRet: non-zero when the row was stored,
    // 0 when it was not or the call could not run.
    std::uint32_t p_OPLog_Add_All(CODBCStatement& statement, const OpLogRecord& record) const;
    std::uint32_t p_OPLog_Add_ToIP(CODBCStatement& statement, const OpLogRecord& record) const;
    std::uint32_t p_OPLog_Add_ToUserNo(CODBCStatement& statement, const OpLogRecord& record) const;
    // The action-log rows that meet the condition (a WHERE clause the console builds), in
    // the cursor for the caller.
    bool p_OPLog_Get(CODBCStatement& statement, const std::string& condition) const;
    // The number of those rows; -1 when the call failed.
    std::int32_t p_OPLog_GetCount(CODBCStatement& statement, const std::string& condition) const;
};
