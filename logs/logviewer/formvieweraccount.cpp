/*
 * Runs the "Account View" page. The field table lays out the controls and binds the text box, and
 * DoDataExchange adds the two combo positions. A query reads the controls and connects to the
 * chosen world's account database through m_db. It then searches by the picked kind and the text
 * and lists each account found. Clicking a row or moving to it with a key puts its texts in the
 * row box. Save writes the list out as CSV, and ForgetOperatorWork empties the results and the
 * text.
 */
#include "logs/logviewer/formvieweraccount.h"

#include "foundation/db/logrows.h"
#include "foundation/db/sqlpuser.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/viewercsv.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormViewerAccount;
using Filter = AccountViewFilter;

// The report list's ten columns, each a title and a width, match the ten texts of RowTexts.
constexpr kit::Field<Filter> kFields[] = {
    {Page::IDC_KIND, ui::Kind::DropList, "Search"},
    {Page::IDC_COMPARISON, ui::Kind::Combo},
    kit::Text<&Filter::text>({Page::IDC_TEXT, ui::Kind::Edit, "Text"}),
    {Page::IDC_QUERY, ui::Kind::Button, "Query", ui::Flag::Default},
    {Page::IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No,30;UserNo,50;ID,70;Name,70;RNN,100;e-Mail,100;AuthID,40;Gender,50;Block,40;"
     "PlayTime,60"},
    {Page::IDC_ROW_TEXT, ui::Kind::Edit, "", ui::Flag::ReadOnly | ui::Flag::Wide},
};

// The table is built once, on first use, and shared by ControlTable and DoDataExchange.
const kit::FieldTable<Filter>& Fields() {
    static const kit::FieldTable<Filter> table{kFields};
    return table;
}

// A kind's combo position is the number passed to SearchAccounts, so "Personally" at position 0 is
// kIdKind.
constexpr const char* kKinds = "Personally;Name;RNN;Authority;Gender;Block";
constexpr const char* kComparisons = "=;!=;<;<=;>;>=";

// A nonzero gender shows "Male", and a blocked account shows "O" rather than "X".
std::vector<std::string> RowTexts(std::size_t position, const AccountSearchRow& row) {
    return {std::to_string(position + 1),
            std::to_string(row.userNo),
            row.userId,
            row.name,
            row.rnn,
            row.email,
            std::to_string(row.authority),
            row.gender ? "Male" : "Female",
            row.blocked ? "O" : "X",
            std::to_string(row.playTime)};
}

}  // namespace

// For each world, m_db connects the account database through WorldConnector::ConnectAccountDB.
CFormViewerAccount::CFormViewerAccount(ConsoleContext& console, LogViewerHost& host)
    : kit::OperatorPage("Account View", console),
      m_host(host),
      m_db(console, &WorldConnector::ConnectAccountDB) {}

std::span<const ui::ControlSpec> CFormViewerAccount::ControlTable() const {
    return Fields().Controls();
}

// The combo positions are exchanged after the field table's controls.
void CFormViewerAccount::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_filter);
    dx.ComboIndex(IDC_KIND, m_filter.kind);
    dx.ComboIndex(IDC_COMPARISON, m_filter.comparison);
}

void CFormViewerAccount::ConnectHandlers() {
    On(IDC_QUERY, ui::Event::Clicked, &CFormViewerAccount::OnBnClickedQuery);
    // Enter in the text box runs the same query as the button.
    On(IDC_TEXT, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        if (notify.key == ui::Key::Enter) OnBnClickedQuery();
    });
    On(IDC_LIST, ui::Event::ItemClick, &CFormViewerAccount::OnNMClickList);
    On(IDC_LIST, ui::Event::KeyDown, &CFormViewerAccount::OnLvnKeydownList);
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_LIST), notify.column);
    });
    On(IDC_SAVE, ui::Event::Clicked, &CFormViewerAccount::OnBnClickedSave);
}

// The combos are filled before UpdateData(false), so the stored positions can select their
// entries.
void CFormViewerAccount::OnInitDialog() {
    Console().sortList.FillComboBox(Combo(IDC_KIND), kKinds);
    Console().sortList.FillComboBox(Combo(IDC_COMPARISON), kComparisons);
    UpdateData(false);
}

void CFormViewerAccount::OnBnClickedQuery() {
    if (!UpdateData(true)) return;
    // A null database means the connection failed. The list isn't touched before this point, so it
    // keeps the previous results.
    CAccountDB* db = m_db.For(m_host.ChosenWorld());
    if (!db) {
        ShowRow(msgrow::kConnectFailed, 1);
        return;
    }
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    m_choice.Reset();
    const auto found =
        SearchAccounts(*db, static_cast<std::uint32_t>(m_filter.kind), m_filter.text);
    // A failed read leaves the list empty, since it was cleared above.
    if (!found) {
        ShowRow(msgrow::kReadFailed, 1);
        return;
    }
    // Accounts are numbered from 1 in the order the search returns them.
    for (std::size_t i = 0; i < found->size(); ++i) list.AddRow(RowTexts(i, (*found)[i]));
    ShowLine(FormatText("SUCCESS - Get %d Data(s)", static_cast<int>(found->size())));
}

void CFormViewerAccount::OnNMClickList(const ui::Notify& notify) {
    // Click gives a negative row when no row was chosen.
    if (const int row = m_choice.Click(List(IDC_LIST), notify); row >= 0) ShowRowText(row);
}

void CFormViewerAccount::OnLvnKeydownList(const ui::Notify& notify) {
    if (const int row = m_choice.Key(Console().sortList, List(IDC_LIST), notify.key); row >= 0)
        ShowRowText(row);
}

void CFormViewerAccount::ShowRowText(int row) {
    const ui::ReportList& list = List(IDC_LIST);
    std::string text = list.GetItemText(row, 1);
    // Columns 1 to 5 are joined with tabs, so the row box reads UserNo, ID, Name, RNN and e-Mail.
    for (int column = 2; column <= 5; ++column) text += '\t' + list.GetItemText(row, column);
    SetItemText(IDC_ROW_TEXT, text);
}

void CFormViewerAccount::OnBnClickedSave() {
    // The header line names the same ten columns as the list, in the same order.
    SaveViewerList(Console(), List(IDC_LIST), "AccView",
                   "No, UserNo, ID, Name, RNN, e-Mail, AuthID, Gender, Block, PlayTime\r\n");
}

void CFormViewerAccount::ForgetOperatorWork() {
    // Before the page's window exists there is nothing to empty.
    if (!IsCreated()) return;
    List(IDC_LIST).DeleteAllItems();
    m_choice.Reset();
    SetItemText(IDC_ROW_TEXT, "");
    SetItemText(IDC_TEXT, "");
    m_filter.text.clear();
}
