/*
 * Searches the game log database of the host's world for entries about the host's item key and
 * lists them in a sortable report. Search reads the controls, makes or reuses the connection for
 * the host's world, builds a SQL condition and fills the list. Day, Week and Month move the start
 * date back from the end date. Clicking or moving to a row shows that row's date and type text
 * beneath the list.
 */
#include "items/formitemeditorlog.h"

#include <chrono>

#include "accounts/chareditor/formatgamelogrow.h"
#include "foundation/db/timestamp.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Page = CFormItemEditorLog;
using ui::Flag::NewRow;

constexpr MsgRow kConnectedRow = 10, kConnectFailedRow = 11, kFoundRow = 14, kQueryFailedRow = 15;
// The filter combos offer nothing to choose: they take no part in the search.
constexpr const char* kNoFilter = "없음";
// A half-open range of log types: 60 is included and 100 is not.
constexpr int kFirstItemType = 60, kEndItemType = 100;

// Each control once; the page exchanges the dates and the check box itself.
constexpr kit::Field<Page::Search> kFields[] = {
    {Page::IDC_START, ui::Kind::DatePicker, "Start Day"},
    {Page::IDC_END, ui::Kind::DatePicker, "End Day"},
    {Page::IDC_DAY, ui::Kind::Button, "Day"},
    {Page::IDC_WEEK, ui::Kind::Button, "Week"},
    {Page::IDC_MONTH, ui::Kind::Button, "Month"},
    {Page::IDC_ALL_DATES, ui::Kind::Check, "All"},
    {Page::IDC_FILTER, ui::Kind::DropList, "Filter", NewRow},
    {Page::IDC_OR_FILTER, ui::Kind::DropList, "OR"},
    {Page::IDC_SEARCH, ui::Kind::Button, "Search", ui::Flag::Default},
    {Page::IDC_RESULTS, ui::Kind::ReportList, "", NewRow | ui::Flag::Wide,
     "No.,36;Date,120;CharNo,60;Type,120;Desc,1500"},
    {Page::IDC_ROW_TEXT, ui::Kind::Edit, "", NewRow | ui::Flag::Wide | ui::Flag::ReadOnly},
};

// Built once on first use and shared by every page.
const kit::FieldTable<Page::Search>& Fields() {
    static const kit::FieldTable<Page::Search> table{kFields};
    return table;
}

// Column indexes in the report; clicks on the number column are ignored.
constexpr int kNoColumn = 0, kDateColumn = 1, kTypeColumn = 3;

}  // namespace

// Both dates start on today as the system clock counts days, which is UTC and not the local
// calendar.
CFormItemEditorLog::CFormItemEditorLog(ConsoleContext& console, ItemEditorHost& host)
    : ui::Page("Log"), m_console(console), m_host(host) {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day today(now);
    m_search.start = m_search.end = {static_cast<int>(today.year()),
                                     static_cast<int>(static_cast<unsigned>(today.month())),
                                     static_cast<int>(static_cast<unsigned>(today.day()))};
}

std::span<const ui::ControlSpec> CFormItemEditorLog::ControlTable() const {
    return Fields().Controls();
}

void CFormItemEditorLog::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_START, m_search.start);
    dx.DateTime(IDC_END, m_search.end);
    dx.Check(IDC_ALL_DATES, m_search.allDates);
}

// Each range button sets the start a given number of days before the end: 0, 7 or 30.
void CFormItemEditorLog::ConnectHandlers() {
    On(IDC_DAY, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(0); });
    On(IDC_WEEK, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(7); });
    On(IDC_MONTH, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(30); });
    On(IDC_SEARCH, ui::Event::Clicked, &CFormItemEditorLog::OnBnClickedSearch);
    On(IDC_RESULTS, ui::Event::ItemClick, &CFormItemEditorLog::OnResultClick);
    On(IDC_RESULTS, ui::Event::KeyDown, &CFormItemEditorLog::OnResultKey);
    On(IDC_RESULTS, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        m_console.sortList.SortColumn(List(IDC_RESULTS), notify.column);
    });
}

// UpdateData(false) pushes the constructor's dates into the pickers.
void CFormItemEditorLog::OnInitDialog() {
    m_console.sortList.FillComboBox(Combo(IDC_FILTER), kNoFilter);
    m_console.sortList.FillComboBox(Combo(IDC_OR_FILTER), kNoFilter);
    UpdateData(false);
}

// Example: key 5 with all dates gives (nType>=60)AND(nType<100)AND((nItemKey=5)OR(nBigint1=5)).
// Either picker holding an impossible day gives nullopt. A start after the end yields a condition
// that matches no row.
std::optional<std::string> CFormItemEditorLog::SearchCondition(ItemKey key, const Search& search) {
    const auto signedKey = static_cast<long long>(key);
    std::string condition =
        FormatText("(nType>=%d)AND(nType<%d)AND((nItemKey=%lld)OR(nBigint1=%lld))", kFirstItemType,
                   kEndItemType, signedKey, signedKey);
    if (!search.allDates) {
        const auto start = DayOf(search.start), end = DayOf(search.end);
        if (!start || !end) return std::nullopt;
        // Before the day after the end day: every time of the end day counts.
        condition += " AND (dDate>='" + DayText(*start) + "') AND (dDate<'" +
                     DayText(*end + std::chrono::days(1)) + "')";
    }
    return condition;
}

// Reads the pickers first so a typed end date is used. An end date that is not a real day leaves
// the start unchanged. For example, Week with an end on the 10th sets the start to the 3rd.
void CFormItemEditorLog::MoveStart(int days) {
    UpdateData(true);
    if (const auto end = DayOf(m_search.end)) {
        const std::chrono::year_month_day start(*end - std::chrono::days(days));
        m_search.start.year = static_cast<int>(start.year());
        m_search.start.month = static_cast<int>(static_cast<unsigned>(start.month()));
        m_search.start.day = static_cast<int>(static_cast<unsigned>(start.day()));
    }
    UpdateData(false);
}

// The open connection is kept while the world stays the same. A failed connect resets
// m_connectedWorld to -1, so the next search tries again.
bool CFormItemEditorLog::ConnectGameLogDB() {
    m_host.ReadFields();
    const int world = m_host.WorldIndex();
    if (world == m_connectedWorld && m_db.IsConnected()) return true;
    if (m_console.worlds.ConnectGameLogDB(m_db, world) != 0) {
        m_connectedWorld = -1;
        ShowRow(kConnectFailedRow, 1);
        return false;
    }
    m_connectedWorld = world;
    ShowRow(kConnectedRow);
    return true;
}

// The list is cleared only after the date check passes, so an invalid date keeps the earlier
// results. A failed query leaves the list empty.
void CFormItemEditorLog::OnBnClickedSearch() {
    if (!UpdateData(true) || !ConnectGameLogDB()) return;
    const auto condition = SearchCondition(m_host.Key(), m_search);
    if (!condition) {
        m_console.messages.AddMessage("FAIL - Invalid date.", 1);
        return;
    }
    List(IDC_RESULTS).DeleteAllItems();
    const auto rows = m_db.GetGameLog(*condition);
    if (!rows) {
        ShowRow(kQueryFailedRow, 1);
        return;
    }
    ShowRows(*rows);
    m_console.messages.AddMessage(
        FormatRow(m_console.texts.Msg.GetText(kFoundRow), {static_cast<long long>(rows->size())}),
        0);
}

// Rows are numbered from 1. A type with no text in the game-log table shows as its padded number,
// so type 61 becomes (061).
void CFormItemEditorLog::ShowRows(const std::vector<GameLogRow>& rows) {
    ui::ReportList& list = List(IDC_RESULTS);
    const CTextTable& gameLog = m_console.texts.GameLog;
    int n = 0;
    for (const GameLogRow& row : rows) {
        std::string typeName = gameLog.GetText(static_cast<std::uint32_t>(row.type));
        if (typeName.empty()) typeName = FormatText("(%03d)", row.type);
        list.AddRow({std::to_string(++n), TimestampText(row.date), FormatText("%d", row.charNo),
                     typeName, FormatGameLogRow(gameLog, row)});
    }
}

// Repeat clicks on the same cell do not redraw the text.
void CFormItemEditorLog::OnResultClick(const ui::Notify& notify) {
    if (notify.row < 0 || notify.column <= kNoColumn) return;
    if (notify.row == m_cellRow && notify.column == m_cellColumn) return;
    m_cellRow = notify.row;
    m_cellColumn = notify.column;
    ShowRowText(m_cellRow);
}

// The sort list moves m_cellRow by the pressed key before the text is shown.
void CFormItemEditorLog::OnResultKey(const ui::Notify& notify) {
    m_console.sortList.GetKeyTargetRow(List(IDC_RESULTS), notify.key, &m_cellRow);
    ShowRowText(m_cellRow);
}

// Out-of-range rows, including -1, are ignored.
void CFormItemEditorLog::ShowRowText(int row) {
    const ui::ReportList& list = List(IDC_RESULTS);
    if (row < 0 || row >= list.GetItemCount()) return;
    SetItemText(IDC_ROW_TEXT,
                list.GetItemText(row, kDateColumn) + ", " + list.GetItemText(row, kTypeColumn));
}

void CFormItemEditorLog::ShowRow(std::uint32_t row, int warn) const {
    m_console.messages.AddMessage(m_console.texts.Msg.GetText(row), warn);
}
