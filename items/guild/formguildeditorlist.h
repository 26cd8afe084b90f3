// The guild editor's list page: every guild of the chosen world in one list, sorted by the
// clicked column.
#pragma once

#include <vector>

#include "items/guild/guildeditorhost.h"
#include "platform/ui/propertysheet.h"

class CFormGuildEditorList : public ui::Page {
public:
    static constexpr int IDC_LIST = 1564;
    static constexpr int kNameColumn = 1, kMemberColumn = 4;

    CFormGuildEditorList();

    void ShowGuilds(const std::vector<GuildListRow>& rows);
    void SortBy(int column);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    // The rows the list shows, by the item data of its rows.
    std::vector<GuildListRow> m_rows;
    int m_sortColumn = -1;
    bool m_ascending = true;
};
