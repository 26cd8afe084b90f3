// The menu-authority table: per writing page, the highest operator level that may write on it,
// as the operator database holds it.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/db/sqlpoperator.h"

class COPDB;

class MenuAuthorityTable {
public:
    // The rows; the row index is the menu number.
    enum Row {
        kAccountBase = 0,
        kAccountPayment = 1,
        kAccountAuthority = 2,
        kCharacterBase = 3,
        kCharacterItem = 4,
        kCharacterCreate = 5,
        kItemBase = 6,
        kKingdomQuestSet = 7,
        kRows = 8,
    };

    MenuAuthority& operator[](int row) { return m_rows[static_cast<std::size_t>(row)]; }
    const MenuAuthority& operator[](int row) const { return m_rows[static_cast<std::size_t>(row)]; }

    // Whether an operator of the level may write on the row's page.
    bool Allows(Row row, std::uint8_t level) const;
    void SetAllRequiredLevels(std::uint8_t level);

    // Reads the rows with p_KVXMenu_GetAuthAll; a row numbered outside the table is skipped
    // with a debug-log line. False, and the table unchanged, when the call fails.
    bool Load(COPDB& db);
    // Writes rows 0 to 7 in order with p_KVXMenu_SetAuth, stopping at the first that fails:
    // its index, or -1 when every row was stored.
    int Save(COPDB& db) const;

private:
    std::array<MenuAuthority, kRows> m_rows{};
};

// The table of the process: every row requires level 0 until it is read.
extern MenuAuthorityTable g_MenuAuthority;
