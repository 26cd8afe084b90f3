/*
 * Wraps the two operator-menu procedures, reading output parameters rather than result rows.
 */
#include "earlier/db/sqlpoperator.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

std::int32_t CSQLPOperator::p_KVXMenu_GetCount(CODBCStatement& statement) const {
    std::uint32_t count = 0;
    ProcedureCall call(statement, "{CALL p_KVXMenu_GetCount(?)}");
    call.Out<SqlParam::U32>(count);
    return EarlierProcedure::FinishOut(call, count);
}

bool CSQLPOperator::p_KVXMenu_GetAuth(CODBCStatement& statement, MenuAuthority& row) const {
    ProcedureCall call(statement, "{CALL p_KVXMenu_GetAuth(?,?)}");
    // The menu name goes in as wide text capped at MenuAuthority::kNameLimit. The required level
    // comes back as a signed byte.
    call.InText(SqlText::W, row.name, MenuAuthority::kNameLimit)
        .Out<SqlParam::I8>(row.requiredLevel);
    return EarlierProcedure::FinishRan(call);
}

}  // namespace Earlier
