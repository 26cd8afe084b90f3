/*
 * Searches a world's account log by date range for one account and lists each entry with its date,
 * type name and a description from the account-log text table. DateRangePage receives the date
 * controls, the quick-range buttons, the list and the detail edit, and it supplies the date
 * condition, the listing and the saving. This page adds the user-number condition, the row
 * formatting and the file path.
 */
#include "accounts/accounteditor/formaccounteditorlog.h"

#include <ctime>
#include <filesystem>

#include "foundation/db/timestamp.h"
#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormAccountEditorLog;
using ui::Flag::NewRow;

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

// "Log/AccountLog(yymmddHHMM).csv" below the working folder, made when it is missing.
std::string SavePath() {
    const std::time_t now = std::time(nullptr);
    char stamp[16] = {};
    // The stamp is ten digits of local time, which fit in the 16-byte buffer with the terminator.
    std::strftime(stamp, sizeof stamp, "%y%m%d%H%M", std::localtime(&now));
    // Failures to find the working folder or to create Log are ignored, and the path is returned
    // either way. Two saves within the same minute get the same path.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::current_path(ignored) / "Log";
    std::filesystem::create_directories(folder, ignored);
    return (folder / FormatText("AccountLog(%s).csv", stamp)).string();
}

}  // namespace

CFormAccountEditorLog::CFormAccountEditorLog(ConsoleContext& console, AccountEditorHost& host)
    : kit::DateRangePage(
          "Log", console, m_search,
          {IDC_START, IDC_END, IDC_ALL_DATES, IDC_DAY, IDC_WEEK, IDC_MONTH, IDC_LIST, IDC_DETAIL},
          {1, 3, ",\t"}),
      m_host(host) {
    // Both dates start at today, so a first search covers one day.
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormAccountEditorLog::ControlTable() const {
    return Fields().Controls();
}

void CFormAccountEditorLog::DoDataExchange(ui::DataExchange& dx) {
    ExchangeDates(dx);
    dx.ComboIndex(IDC_FILTER, m_search.filter1);
    dx.ComboIndex(IDC_OR_FILTER, m_search.filter2);
}

void CFormAccountEditorLog::ConnectHandlers() {
    ConnectDateRangeHandlers();
    On(IDC_SEARCH, ui::Event::Clicked, &CFormAccountEditorLog::OnBnClickedSearch);
    On(IDC_SAVE, ui::Event::Clicked, &CFormAccountEditorLog::OnBnClickedSave);
}

void CFormAccountEditorLog::OnInitDialog() {
    // The filters choose nothing: each has only the item that takes every entry.
    Console().sortList.FillComboBox(Combo(IDC_FILTER), "모두");
    Console().sortList.FillComboBox(Combo(IDC_OR_FILTER), "없음");
    UpdateData(false);
}

std::optional<std::string> CFormAccountEditorLog::SearchCondition(std::uint32_t userNo,
                                                                  const Search& search) {
    // A date that fails validation yields no condition at all, not a search without dates.
    // Otherwise the date text follows the user condition: user 42 gives "(nUserNo=42)" followed by
    // the text DateRangeCondition builds.
    const auto dates = DateRangeCondition(search);
    if (!dates) return std::nullopt;
    return FormatText("(nUserNo=%u)", userNo) + *dates;
}

std::string CFormAccountEditorLog::DescribeLogRow(const CTextTable& accountLog,
                                                  const AccountLogRow& row) {
    // Each known type takes its own text row and a fixed set of fields, in the order that row's
    // placeholders expect. Numbers are widened to long long for FormatRow.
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
            // Any other type is shown by its number, so the search does not fail.
            return FormatText("UNKNOWNED LOG TYPE=%d", row.type);
    }
}

void CFormAccountEditorLog::ForgetOperatorWork() {
    if (!IsCreated()) return;
    List(IDC_LIST).DeleteAllItems();
    SetItemText(IDC_DETAIL, "");
}

void CFormAccountEditorLog::OnBnClickedSearch() {
    if (!UpdateData(true)) return;
    CAccountLogDB* db = m_logDB.For(m_host.ChosenWorld());
    if (!db) return;
    const CTextTable& accountLog = Console().texts.AccountLog;
    // ListFound receives the condition even when it is empty, along with a query on the chosen
    // world's database and a mapper that turns each row into its three text cells.
    ListFound(
        SearchCondition(SearchedUserNo(), m_search),
        [db](const std::string& condition) { return db->GetAccountLog(condition); },
        [&accountLog](const AccountLogRow& row) {
            return Cells{TimestampText(row.date), TypeName(accountLog, row.type),
                         DescribeLogRow(accountLog, row)};
        });
}

std::uint32_t CFormAccountEditorLog::SearchedUserNo() const {
    const kit::Loaded<AccountRecord>& account = m_host.Account();
    // The host's form number is used only while no account is loaded.
    return account.IsLoaded() ? account.record.userNo : m_host.UserNo();
}

void CFormAccountEditorLog::OnBnClickedSave() { SaveResults(SavePath()); }
