/*
 * Runs the character editor's game-log search. DoDataExchange reads the operator's dates and two
 * filter combos into m_search. SearchCondition turns them into a condition on the character
 * number, the dates and the log types. OnSearch sends that condition to the game log of the host's
 * chosen world and fills the result list. The combos are filled from kFilterItems in OnInitDialog,
 * and each combo index picks a group of type numbers through TypeGroup, while the DateRangePage
 * base handles the date controls and their buttons.
 */
#include "accounts/chareditor/formchareditorlog.h"

#include "foundation/db/timestamp.h"
#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formatgamelogrow.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormCharEditorLog;
using ui::Flag::NewRow;

// The order of these ten items fixes the combo indices that TypeGroup switches on: index 0 is All
// and index 9 is Etc, and both fall to TypeGroup's default, so neither of them limits the types.
constexpr const char* kFilterItems =
    "All;Join;Item;Exp;PVP;Move;Community;Charged Buff;Wedding;Etc";

// Each control once; the page exchanges the dates, the check box and the combos itself.
constexpr kit::Field<Page::Search> kFields[] = {
    {Page::IDC_START, ui::Kind::DatePicker, "Start Day"},
    {Page::IDC_END, ui::Kind::DatePicker, "End Day"},
    {Page::IDC_DAY, ui::Kind::Button, "Day"},
    {Page::IDC_WEEK, ui::Kind::Button, "Week"},
    {Page::IDC_MONTH, ui::Kind::Button, "Month"},
    {Page::IDC_ALL_DATES, ui::Kind::Check, "All"},
    {Page::IDC_FILTER, ui::Kind::DropList, "Filter", NewRow},
    {Page::IDC_OR_FILTER, ui::Kind::DropList, "OR"},
    {Page::IDC_SEARCH, ui::Kind::Button, "Serch", ui::Flag::Default},
    {Page::IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_RESULTS, ui::Kind::ReportList, "", NewRow | ui::Flag::Wide,
     "No.,36;Date,120;Type,120;Desc,1500"},
    {Page::IDC_ROW_TEXT, ui::Kind::Edit, "", NewRow | ui::Flag::Wide | ui::Flag::ReadOnly},
};

// Built once, on the first call, from kFields; ControlTable hands out its controls.
const kit::FieldTable<Page::Search>& Fields() {
    static const kit::FieldTable<Page::Search> table{kFields};
    return table;
}

// The types of a filter item, as a condition that may stand between parentheses; empty for
// an item that does not limit the types.
std::string TypeGroup(int index) {
    // Indices 1 to 8 each give a fixed group, for example index 5 gives "(nType=15)OR(nType=21)";
    // callers wrap the whole group in parentheses so that its inner OR binds only within the
    // group.
    switch (index) {
        case 1:
            return "(nType>=10)AND(nType<=11)OR(nType=16)";
        case 2:
            return "(nType>=69)AND(nType<=92)OR(nType=190)OR(nType=282)";
        case 3:
            return "(nType>=30)AND(nType<=32)OR(nType=42)OR(nType=43)OR(nType=44)OR(nType=45)"
                   "OR(nType=280)";
        case 4:
            return "(nType>=40)AND(nType<=41)OR((nType>=25)AND(nType<=26))";
        case 5:
            return "(nType=15)OR(nType=21)";
        case 6:
            return "(nType>=110)AND(nType<=163)";
        case 7:
            return "(nType BETWEEN 55 AND 56)";
        case 8:
            return "(nType BETWEEN 600 AND 608)";
        default:
            return {};
    }
}

}  // namespace

// The base is given m_search and the page's date, button and result controls, so its date handling
// works on the same dates this page searches with.
CFormCharEditorLog::CFormCharEditorLog(ConsoleContext& console, CharEditorHost& host)
    : kit::DateRangePage("Log", console, m_search,
                         {IDC_START, IDC_END, IDC_ALL_DATES, IDC_DAY, IDC_WEEK, IDC_MONTH,
                          IDC_RESULTS, IDC_ROW_TEXT},
                         {1, 3, ", "}),
      m_host(host) {
    // Both ends of the range start at today's date.
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormCharEditorLog::ControlTable() const {
    return Fields().Controls();
}

// Dates go through the base first; the combos then store item indices, not text, which
// SearchCondition passes to TypeGroup.
void CFormCharEditorLog::DoDataExchange(ui::DataExchange& dx) {
    ExchangeDates(dx);
    dx.ComboIndex(IDC_FILTER, m_search.filter1);
    dx.ComboIndex(IDC_OR_FILTER, m_search.filter2);
}

void CFormCharEditorLog::ConnectHandlers() {
    ConnectDateRangeHandlers();
    On(IDC_SEARCH, ui::Event::Clicked, &CFormCharEditorLog::OnSearch);
    On(IDC_SAVE, ui::Event::Clicked, &CFormCharEditorLog::OnSave);
}

// The combos must be filled before UpdateData(false) selects m_search's indices in them; both
// indices start at 0, the All item.
void CFormCharEditorLog::OnInitDialog() {
    Console().sortList.FillComboBox(Combo(IDC_FILTER), kFilterItems);
    Console().sortList.FillComboBox(Combo(IDC_OR_FILTER), kFilterItems);
    UpdateData(false);
}

// Example: index 5 gives "AND((nType=15)OR(nType=21))", while index 0 or 9 gives an empty string,
// so a caller appends nothing.
std::string CFormCharEditorLog::BuildTypeFilter(int index) {
    const std::string group = TypeGroup(index);
    return group.empty() ? group : "AND(" + group + ")";
}

std::optional<std::string> CFormCharEditorLog::SearchCondition(std::uint32_t charNo,
                                                               const Search& search) {
    const auto dates = DateRangeCondition(search);
    // An unusable date leaves no condition at all, so the caller gets nothing to search with.
    if (!dates) return std::nullopt;
    std::string condition = FormatText("(nCharNo=%u)", charNo) + *dates;
    const std::string first = TypeGroup(search.filter1);
    // The second group counts only when the first combo is not All, and when the first group is
    // empty, as for All or Etc, no type condition is added whatever the second holds. Example:
    // filter1 = 5 and filter2 = 7 append "AND(((nType=15)OR(nType=21))OR((nType BETWEEN 55 AND
    // 56)))".
    const std::string second = search.filter1 != 0 ? TypeGroup(search.filter2) : std::string();
    if (!first.empty() && !second.empty())
        condition += "AND((" + first + ")OR(" + second + "))";
    else if (!first.empty())
        condition += "AND(" + first + ")";
    return condition;
}

void CFormCharEditorLog::ClearResults() {
    // The list is touched only when its control exists.
    if (HasItem(IDC_RESULTS)) List(IDC_RESULTS).DeleteAllItems();
}

void CFormCharEditorLog::OnSearch() {
    // A failed read of the controls stops the search before any query.
    if (!UpdateData(true)) return;
    // A world with no game-log connection ends the search without a message.
    CGameLogDB* db = m_gameLogDB.For(m_host.ChosenWorld());
    if (!db) return;
    const CTextTable& gameLog = Console().texts.GameLog;
    // The condition is an empty optional when a date is invalid; the query lambda and the row
    // formatter go along with it.
    ListFound(
        SearchCondition(m_host.CharNo(), m_search),
        [db](const std::string& condition) { return db->GetGameLog(condition); },
        [&gameLog](const GameLogRow& row) {
            // Each found row becomes its date text, the type's name from the game-log text table
            // and a described line built from the whole row.
            return Cells{TimestampText(row.date), TypeName(gameLog, row.type),
                         FormatGameLogRow(gameLog, row)};
        });
}

void CFormCharEditorLog::OnSave() { SaveResults(kSaveFile); }
