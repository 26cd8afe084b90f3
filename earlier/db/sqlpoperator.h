// The earlier edition's operator-menu procedures: the number of menus and one menu's
// required level.
#pragma once

#include <cstdint>

#include "foundation/db/sqlpoperator.h"

namespace Earlier {

class CSQLPOperator : public ::CSQLPOperator {
public:
    // 0 when the procedure gives no count or the call does not run.
    std::int32_t p_KVXMenu_GetCount(CODBCStatement& statement) const;
    // Fills row.requiredLevel of the menu row.name.
    bool p_KVXMenu_GetAuth(CODBCStatement& statement, MenuAuthority& row) const;
};

}  // namespace Earlier
