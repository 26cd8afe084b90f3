/*
 * Searches the chosen world's game log for the entries that name the typed item key. The date
 * pickers, the Day, Week and Month buttons, the All check, the result list and the row text are
 * handed to DateRangePage by control id, along with the list's date and type columns. This page
 * adds only the Search button and the item part of the condition. A search reads the form, takes
 * the page's own game-log connection for the world, and gives ListFound the condition, a reader
 * and a formatter that makes four cells per row.
 */
#include "items/item/formitemeditorlog.h"

#include "foundation/db/timestamp.h"
#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formatgamelogrow.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = CFormItemEditorLog;
using ui::Flag::NewRow;

// The filter combos offer nothing to choose: they take no part in the search.
constexpr const char* kNoFilter = "없음";
// The item log types are the half-open range [60, 100): nType>=60 and nType<100.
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

const kit::FieldTable<Page::Search>& Fields() {
    static const kit::FieldTable<Page::Search> table{kFields};
    return table;
}

// These index the "No.,Date,CharNo,Type,Desc" columns: Date is column 1 and Type is column 3.
constexpr int kDateColumn = 1, kTypeColumn = 3;

}  // namespace

CFormItemEditorLog::CFormItemEditorLog(ConsoleContext& console, ItemEditorHost& host)
    : kit::DateRangePage("Log", console, m_search,
                         {IDC_START, IDC_END, IDC_ALL_DATES, IDC_DAY, IDC_WEEK, IDC_MONTH,
                          IDC_RESULTS, IDC_ROW_TEXT},
                         {kDateColumn, kTypeColumn, ", "}),
      m_host(host) {
    // Both pickers open on the current day.
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormItemEditorLog::ControlTable() const {
    return Fields().Controls();
}

// The field table binds no member, so the dates and the All check exchanged by ExchangeDates are
// all the page reads. The filter combos are never read.
void CFormItemEditorLog::DoDataExchange(ui::DataExchange& dx) { ExchangeDates(dx); }

void CFormItemEditorLog::ConnectHandlers() {
    ConnectDateRangeHandlers();
    On(IDC_SEARCH, ui::Event::Clicked, &CFormItemEditorLog::OnBnClickedSearch);
}

// Both combos are filled from the console's shared sort list, with kNoFilter as the text of no
// filter.
void CFormItemEditorLog::OnInitDialog() {
    Console().sortList.FillComboBox(Combo(IDC_FILTER), kNoFilter);
    Console().sortList.FillComboBox(Combo(IDC_OR_FILTER), kNoFilter);
    UpdateData(false);
}

// The key is tested against both key columns. For example, key 12345 gives
// "(nType>=60)AND(nType<100)AND((nItemKey=12345)OR(nBigint1=12345))", followed by the date text.
// An invalid date yields nothing, and that is what ListFound receives.
std::optional<std::string> CFormItemEditorLog::SearchCondition(ItemKey key, const Search& search) {
    const auto dates = DateRangeCondition(search);
    if (!dates) return std::nullopt;
    const auto signedKey = static_cast<long long>(key);
    return FormatText("(nType>=%d)AND(nType<%d)AND((nItemKey=%lld)OR(nBigint1=%lld))",
                      kFirstItemType, kEndItemType, signedKey, signedKey) +
           *dates;
}

void CFormItemEditorLog::ForgetOperatorWork() {
    // Before the window exists there is no list or edit to clear.
    if (!IsCreated()) return;
    List(IDC_RESULTS).DeleteAllItems();
    SetItemText(IDC_ROW_TEXT, "");
}

void CFormItemEditorLog::OnBnClickedSearch() {
    if (!UpdateData(true)) return;
    // The page's own link, connected for the world on first use. Without a connection the search
    // ends with nothing listed.
    CGameLogDB* db = m_db.For(m_host.ChosenWorld());
    if (!db) return;
    const CTextTable& gameLog = Console().texts.GameLog;
    ListFound(
        SearchCondition(m_host.TypedKey(), m_search),
        [db](const std::string& condition) { return db->GetGameLog(condition); },
        [&gameLog](const GameLogRow& row) {
            // The cells fill Date, CharNo, Type and Desc in order. The type name and the
            // description both come from the console's GameLog text table, captured by reference.
            return Cells{TimestampText(row.date), FormatText("%d", row.charNo),
                         TypeName(gameLog, row.type), FormatGameLogRow(gameLog, row)};
        });
}
