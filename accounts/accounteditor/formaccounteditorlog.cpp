#include "accounts/accounteditor/formaccounteditorlog.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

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

using Page = CFormAccountEditorLog;
using ui::Flag::NewRow;

constexpr MsgRow kConnectedRow = 10, kConnectFailedRow = 11, kFoundRow = 14, kQueryFailedRow = 15;
// The account-log rows that describe entries of the types 0, 1 and 2.
constexpr std::uint32_t kDescriptionRows[] = {10, 11, 12};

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
    {Page::IDC_LIST, ui::Kind::ReportList, "", NewRow | ui::Flag::Wide,
     "No.,36;Date,120;Type,120;Desc,1500"},
    {Page::IDC_DETAIL, ui::Kind::Edit, "", NewRow | ui::Flag::Wide | ui::Flag::ReadOnly},
};

const kit::FieldTable<Page::Search>& Fields() {
    static const kit::FieldTable<Page::Search> table{kFields};
    return table;
}

}  // namespace

CFormAccountEditorLog::CFormAccountEditorLog(ConsoleContext& console, AccountEditorHost& host)
    : ui::Page("Log"), m_console(console), m_host(host) {
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormAccountEditorLog::ControlTable() const {
    return Fields().Controls();
}

void CFormAccountEditorLog::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_START, m_search.start);
    dx.DateTime(IDC_END, m_search.end);
    dx.Check(IDC_ALL_DATES, m_search.allDates);
    dx.ComboIndex(IDC_FILTER, m_search.filter1);
    dx.ComboIndex(IDC_OR_FILTER, m_search.filter2);
}

void CFormAccountEditorLog::ConnectHandlers() {
    On(IDC_DAY, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(0); });
    On(IDC_WEEK, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(7); });
    On(IDC_MONTH, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(30); });
    On(IDC_SEARCH, ui::Event::Clicked, &CFormAccountEditorLog::OnBnClickedSearch);
    On(IDC_SAVE, ui::Event::Clicked, &CFormAccountEditorLog::OnBnClickedSave);
    On(IDC_LIST, ui::Event::ItemClick, &CFormAccountEditorLog::OnListClick);
    On(IDC_LIST, ui::Event::KeyDown, &CFormAccountEditorLog::OnListKey);
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        m_console.sortList.SortColumn(List(IDC_LIST), notify.column);
    });
}

void CFormAccountEditorLog::OnInitDialog() {
    // The filters choose nothing: each has only the item that takes every entry.
    m_console.sortList.FillComboBox(Combo(IDC_FILTER), "모두");
    m_console.sortList.FillComboBox(Combo(IDC_OR_FILTER), "없음");
    UpdateData(false);
}

std::optional<std::string> CFormAccountEditorLog::SearchCondition(std::uint32_t userNo,
                                                                  const Search& search) {
    std::string condition = FormatText("(nUserNo=%u)", userNo);
    if (search.allDates) return condition;
    const auto start = DayOf(search.start), end = DayOf(search.end);
    if (!start || !end) return std::nullopt;
    // Before the day after the end day: every time of the end day counts, and nothing of the
    // next one.
    return condition + " AND (dDate>='" + DayText(*start) + "') AND (dDate<'" +
           DayText(*end + std::chrono::days(1)) + "')";
}

std::string CFormAccountEditorLog::DescribeLogRow(const CTextTable& accountLog,
                                                  const AccountLogRow& row) {
    switch (row.type) {
        case 0:
            return FormatRow(accountLog.GetText(kDescriptionRows[0]),
                             {row.textB, row.textC, static_cast<long long>(row.value3), row.textA});
        case 1:
            return FormatRow(accountLog.GetText(kDescriptionRows[1]),
                             {static_cast<long long>(row.value1), row.textA});
        case 2:
            return FormatRow(
                accountLog.GetText(kDescriptionRows[2]),
                {static_cast<long long>(row.value1), static_cast<long long>(row.value2),
                 static_cast<long long>(row.value3)});
        default:
            return FormatText("UNKNOWNED LOG TYPE=%d", row.type);
    }
}

void CFormAccountEditorLog::MoveStart(int days) {
    UpdateData(true);
    m_search.start = DaysBefore(m_search.end, days, m_search.start);
    UpdateData(false);
}

bool CFormAccountEditorLog::EnsureAccountLogDB() {
    const int world = m_host.ChosenWorld();
    if (world >= 0 && world == m_connectedWorld && m_db.IsConnected()) return true;
    if (world < 0 || m_console.worlds.ConnectAccountLogDB(m_db, world) != 0) {
        m_connectedWorld = -1;
        ShowRow(kConnectFailedRow, 1);
        return false;
    }
    m_connectedWorld = world;
    ShowRow(kConnectedRow);
    return true;
}

void CFormAccountEditorLog::OnBnClickedSearch() {
    if (!UpdateData(true) || !EnsureAccountLogDB()) return;
    const auto condition = SearchCondition(m_host.LoadedUserNo(), m_search);
    if (!condition) {
        m_console.messages.AddMessage("FAIL - Invalid date.", 1);
        return;
    }
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    const auto rows = m_db.GetAccountLog(*condition);
    if (!rows) {
        ShowRow(kQueryFailedRow, 1);
        return;
    }
    const CTextTable& accountLog = m_console.texts.AccountLog;
    int number = 0;
    for (const AccountLogRow& row : *rows) {
        std::string typeName = accountLog.GetText(row.type);
        if (typeName.empty()) typeName = FormatText("(%03d)", row.type);
        list.AddRow({std::to_string(++number), TimestampText(row.date), typeName,
                     DescribeLogRow(accountLog, row)});
    }
    m_console.messages.AddMessage(
        FormatRow(m_console.texts.Msg.GetText(kFoundRow), {static_cast<long long>(number)}), 0);
}

void CFormAccountEditorLog::OnListClick(const ui::Notify& notify) {
    if (notify.row < 0 || notify.column <= 0) return;
    if (notify.row == m_cellRow && notify.column == m_cellColumn) return;
    m_cellRow = notify.row;
    m_cellColumn = notify.column;
    ShowDetail(m_cellRow);
}

void CFormAccountEditorLog::OnListKey(const ui::Notify& notify) {
    m_console.sortList.GetKeyTargetRow(List(IDC_LIST), notify.key, &m_cellRow);
    ShowDetail(m_cellRow);
}

void CFormAccountEditorLog::ShowDetail(int row) {
    const ui::ReportList& list = List(IDC_LIST);
    if (row < 0 || row >= list.GetItemCount()) return;
    SetItemText(IDC_DETAIL, list.GetItemText(row, 1) + ",\t" + list.GetItemText(row, 3));
}

void CFormAccountEditorLog::OnBnClickedSave() {
    const ui::ReportList& list = List(IDC_LIST);
    std::string text;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0) text += ", ";
            text += CSortList::CsvField(list.GetItemText(row, column));
        }
        text += "\r\n";
    }
    const std::time_t now = std::time(nullptr);
    char stamp[16] = {};
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M", std::localtime(&now));
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::current_path(ignored) / "Log";
    std::filesystem::create_directories(folder, ignored);
    const std::string path = (folder / FormatText("AccountLog(%s).csv", stamp)).string();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        m_console.messages.AddMessage(FormatText("FAIL - File Crate or Open, %s", path.c_str()), 1);
        return;
    }
    file << text;
    file.close();
    if (!file) {
        m_console.messages.AddMessage(FormatText("FAIL - Write to File, %s", path.c_str()), 1);
        return;
    }
    m_console.messages.AddMessage(FormatText("SUCCESS - Write to File, %s", path.c_str()), 0);
}

void CFormAccountEditorLog::ShowRow(std::uint32_t row, int warn) const {
    m_console.messages.AddMessage(m_console.texts.Msg.GetText(row), warn);
}
