/*
 * Shows the guild rows it is given in one list and reorders them when a column header is clicked.
 * ShowGuilds copies the rows into m_rows and tags each list row with its index there. SortBy
 * therefore compares the data in m_rows through Compare rather than the displayed text. Clicking
 * the sort column again reverses the direction, and clicking a new column starts ascending.
 */
#include "items/guild/formguildeditorlist.h"

#include <algorithm>
#include <numeric>

#include "foundation/formattext.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormGuildEditorList;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,50;Name,160;Type,100;Grade,100;Member count,50;Fame,70;Exp.,70"},
};

// What a column sorts by: the name as text, every other column as its whole number (the member
// count alone, not its maximum; the 64-bit experience whole).
int Compare(const GuildListRow& a, const GuildListRow& b, int column) {
    // Yields -1, 1 or 0 using only <, so one lambda serves both the strings and the numeric
    // fields.
    const auto order = [](auto x, auto y) { return x < y ? -1 : y < x ? 1 : 0; };
    switch (column) {
        case 0:
            return order(a.guild.guildNo, b.guild.guildNo);
        case Page::kNameColumn: {
            // Names are compared on lowered copies, so "alpha" sorts before "Beta" although 'B' is
            // below 'a' in byte order.
            std::string x = a.guild.name, y = b.guild.name;
            for (std::string* text : {&x, &y})
                std::ranges::transform(*text, text->begin(), [](unsigned char c) {
                    return static_cast<char>(std::tolower(c));
                });
            return order(x, y);
        }
        case 2:
            return order(a.guild.type, b.guild.type);
        case 3:
            return order(a.guild.grade, b.guild.grade);
        case Page::kMemberColumn:
            return order(a.memberCount, b.memberCount);
        case 5:
            return order(a.guild.fame, b.guild.fame);
        // Column 6 and any index not matched above sort by experience.
        default:
            return order(a.guild.experience, b.guild.experience);
    }
}

}  // namespace

CFormGuildEditorList::CFormGuildEditorList() : ui::Page("Guild List") {}

std::span<const ui::ControlSpec> CFormGuildEditorList::ControlTable() const { return kControls; }

void CFormGuildEditorList::ConnectHandlers() {
    On(IDC_LIST, ui::Event::ColumnClick,
       [this](const ui::Notify& notify) { SortBy(notify.column); });
}

void CFormGuildEditorList::ShowGuilds(const std::vector<GuildListRow>& rows) {
    m_rows = rows;
    // The copy above is kept even while the page has no window; only the list drawing is skipped.
    if (!IsCreated()) return;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        const GuildListRow& row = m_rows[n];
        const int at =
            list.AddRow({std::to_string(row.guild.guildNo), row.guild.name,
                         std::to_string(row.guild.type), std::to_string(row.guild.grade),
                         FormatText("%u/%u", row.memberCount, row.guild.maxMembers),
                         std::to_string(row.guild.fame), std::to_string(row.guild.experience)});
        list.SetItemData(at, n);
    }
}

void CFormGuildEditorList::SortBy(int column) {
    // A second click on the same column flips the direction; a new column always starts ascending.
    if (column == m_sortColumn) {
        m_ascending = !m_ascending;
    } else {
        m_sortColumn = column;
        m_ascending = true;
    }
    ui::ReportList& list = List(IDC_LIST);
    // Holds the list's current positions 0..n-1, which are sorted below and then handed to
    // Reorder.
    std::vector<int> order(static_cast<std::size_t>(list.GetItemCount()));
    std::iota(order.begin(), order.end(), 0);
    const auto rowOf = [&](int at) -> const GuildListRow& { return m_rows[list.GetItemData(at)]; };
    // A stable sort keeps rows with equal keys in their current order, in both directions.
    std::ranges::stable_sort(order, [&](int a, int b) {
        const int compared = Compare(rowOf(a), rowOf(b), column);
        return m_ascending ? compared < 0 : compared > 0;
    });
    // Only the list's rows move; m_rows stays in the order ShowGuilds received, which the item
    // data keeps pointing into.
    list.Reorder(order);
}
