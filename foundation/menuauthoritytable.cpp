/*
 * Holds the required level of each menu row, checks writes against it with MayWrite, and loads or
 * stores the rows through the operator database.
 */
#include "foundation/menuauthoritytable.h"

#include "foundation/db/dbobject.h"
#include "foundation/debuglog.h"
#include "foundation/operatorlevel.h"

MenuAuthorityTable g_MenuAuthority;

bool MenuAuthorityTable::Allows(Row row, std::uint8_t level) const {
    return MayWrite(level, (*this)[row].requiredLevel);
}

void MenuAuthorityTable::SetAllRequiredLevels(std::uint8_t level) {
    for (MenuAuthority& row : m_rows) row.requiredLevel = level;
}

bool MenuAuthorityTable::Load(COPDB& db) {
    // A failed query leaves every row as it was, and rows the query does not return keep their
    // earlier values.
    if (!db.op.p_KVXMenu_GetAuthAll(db)) return false;
    while (db.Fetch()) {
        std::int32_t number = -1;
        MenuAuthority row;
        db.GetLong(number).GetString(row.name).GetUTinyInt(row.requiredLevel);
        // A number outside 0 to 7 would index past m_rows, so that row is logged and dropped.
        if (number < 0 || number >= kRows) {
            DebugMsg(
                "WARNING - menu authority: menu %d '%s' has no row in the table (0 to %d), "
                "skipped",
                number, row.name.c_str(), kRows - 1);
            continue;
        }
        row.menuNo = static_cast<std::uint8_t>(number);
        m_rows[static_cast<std::size_t>(number)] = row;
    }
    db.CloseCursor();
    return true;
}

int MenuAuthorityTable::Save(COPDB& db) const {
    for (int row = 0; row < kRows; ++row) {
        // Rows before the failing index stay stored, and later rows are not tried.
        if (!db.op.p_KVXMenu_SetAuth(db, (*this)[row])) return row;
    }
    return -1;
}
