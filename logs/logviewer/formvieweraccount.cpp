#include "logs/logviewer/formvieweraccount.h"

#include "foundation/codepage.h"
#include "foundation/db/logrows.h"
#include "foundation/db/sqlpuser.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/viewerworld.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Page = CFormViewerAccount;
using Filter = AccountViewFilter;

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

const kit::FieldTable<Filter>& Fields() {
    static const kit::FieldTable<Filter> table{kFields};
    return table;
}

constexpr const char* kKinds = "Personally;Name;RNN;Authority;Gender;Block";
constexpr const char* kComparisons = "=;!=;<;<=;>;>=";
constexpr MsgRow kQueryFailedRow = 13;
// The account procedures take no longer ID: a longer one would be looked up cut.
constexpr std::size_t kIdLimit = UserNoRecord::kUserIdLimit;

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

CFormViewerAccount::CFormViewerAccount(ConsoleContext& console, LogViewerHost& host)
    : ui::Page("Account View"), m_console(console), m_host(host) {}

std::span<const ui::ControlSpec> CFormViewerAccount::ControlTable() const {
    return Fields().Controls();
}

void CFormViewerAccount::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_filter);
    dx.ComboIndex(IDC_KIND, m_filter.kind);
    dx.ComboIndex(IDC_COMPARISON, m_filter.comparison);
}

void CFormViewerAccount::ConnectHandlers() {
    On(IDC_QUERY, ui::Event::Clicked, &CFormViewerAccount::OnBnClickedQuery);
    On(IDC_TEXT, ui::Event::KeyDown, [this](const ui::Notify& notify) {
        if (notify.key == ui::Key::Enter) OnBnClickedQuery();
    });
    On(IDC_LIST, ui::Event::ItemClick, &CFormViewerAccount::OnNMClickList);
    On(IDC_LIST, ui::Event::KeyDown, &CFormViewerAccount::OnLvnKeydownList);
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        m_console.sortList.SortColumn(List(IDC_LIST), notify.column);
    });
    On(IDC_SAVE, ui::Event::Clicked, &CFormViewerAccount::OnBnClickedSave);
}

void CFormViewerAccount::OnInitDialog() {
    m_console.sortList.FillComboBox(Combo(IDC_KIND), kKinds);
    m_console.sortList.FillComboBox(Combo(IDC_COMPARISON), kComparisons);
    UpdateData(false);
}

bool CFormViewerAccount::AttachAccountDB() {
    return ViewerWorld::Attach(m_console, m_db, m_connectedWorld, m_host.WorldPosition(),
                               &WorldConnector::ConnectAccountDB);
}

void CFormViewerAccount::OnBnClickedQuery() {
    if (!UpdateData(true)) return;
    if (m_filter.kind == kIdKind) {
        const auto bytes = CodePage::ToGame(m_filter.text);
        if (!bytes || bytes->size() > kIdLimit) {
            ShowLine(FormatText("FAIL - The user ID '%s' is longer than %zu characters.",
                                m_filter.text.c_str(), kIdLimit),
                     1);
            return;
        }
    }
    if (!AttachAccountDB()) return;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    m_choice.Reset();
    const auto found =
        SearchAccounts(m_db, static_cast<std::uint32_t>(m_filter.kind), m_filter.text);
    if (!found) {
        ShowLine(m_console.texts.Msg.GetText(kQueryFailedRow), 1);
        return;
    }
    for (std::size_t i = 0; i < found->size(); ++i) list.AddRow(RowTexts(i, (*found)[i]));
    ShowLine(FormatText("SUCCESS - Get %d Data(s)", static_cast<int>(found->size())));
}

void CFormViewerAccount::OnNMClickList(const ui::Notify& notify) {
    if (const int row = m_choice.Click(List(IDC_LIST), notify); row >= 0) ShowRowText(row);
}

void CFormViewerAccount::OnLvnKeydownList(const ui::Notify& notify) {
    if (const int row = m_choice.Key(m_console.sortList, List(IDC_LIST), notify.key); row >= 0)
        ShowRowText(row);
}

void CFormViewerAccount::ShowRowText(int row) {
    const ui::ReportList& list = List(IDC_LIST);
    std::string text = list.GetItemText(row, 1);
    for (int column = 2; column <= 5; ++column) text += "\t" + list.GetItemText(row, column);
    SetItemText(IDC_ROW_TEXT, text);
}

void CFormViewerAccount::OnBnClickedSave() {
    std::string name = "AccView";
    if (m_console.sortList.SaveCSV(List(IDC_LIST), &name))
        ShowLine(FormatText("SUCCESS - Data Save to File - %s", name.c_str()));
    else
        ShowLine(FormatText("FAIL - File Crate or Open, %s", name.c_str()), 1);
}

void CFormViewerAccount::ShowLine(std::string_view text, int warn) const {
    m_console.messages.AddMessage(text, warn);
}
