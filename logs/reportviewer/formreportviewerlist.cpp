/*
 * Runs the report list page's search and opens the report of a chosen row. BuildWhere records the
 * chosen world and builds a query limited to that world's number and the filter, with dReportDate
 * as the date column. AttachDatabase then asks the host for that world's account-log database, so
 * BuildWhere must run before it. SearchRows reads the reports and keeps them together with the
 * world they were found in. As a result, opening a row passes the data page that world even if the
 * Server combo has changed since. Each list row's item data is its report's position in m_reports,
 * and OpenRow checks that position before opening.
 */
#include "logs/reportviewer/formreportviewerlist.h"

#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "logs/logviewer/logwhere.h"

namespace {

using namespace LogFilterBar;
using Page = CFormReportViewerList;


// The page title, the list columns as "name, width, flag" entries separated by ';', the filter's
// field names and operators separated by ';', and the search's result messages. The field at
// position 1 is "nType ", which matches kTypeField.
constexpr CLogQueryPage::Texts kTexts = {
    "Report List Viewer",
    "No, 30, 1;ReportNo, 40, 1;ReportDate, 100, 1;Type, 30, 1;WorldNo, 30, 1;"
    "Reporter(No), 70, 1;Wrongdoer, 60, 1;Result, 30, 1;Remark, 100, 1",
    "nRegNumber ;nType ;nReporter ;sReporterCharID ;sHarmer ;nWorldNo ;nResult ",
    "= ;!= ;<= ;>= ;< ;> ",
    "SUCCESS - No Report Data.",
    "SUCCESS - Get %d User Report Data.",
    nullptr,
    "FAIL - Get User Report Data Count.",
    "FAIL - Get Report Data.",
    1,
    Page::IDC_LIST,
};

// The field whose values the value combo offers.
constexpr int kTypeField = 1;

// On the page, and read by nothing.
constexpr Field kIncludeDeleted[] = {
    {IDC_INCLUDE_DELETED, ui::Kind::Check, "Include Deleted Character"},
};

// The search, the export that does nothing, the reports found, the chosen row's texts and the
// button that opens its report.
constexpr Field kReportResults[] = {
    {IDC_SEARCH, ui::Kind::Button, "Serch", ui::Flag::Default},
    {IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_VIEW, ui::Kind::Button, "View"},
    {Page::IDC_LIST, ui::Kind::ReportList},
    {IDC_ROW_TEXT, ui::Kind::Edit, "", ui::Flag::ReadOnly | ui::Flag::Wide},
};

// The first column numbers rows from 1, so position 0 shows "1". The reporter column joins the
// character ID with the number, as "id(no)".
std::vector<std::string> RowTexts(std::size_t position, const ReportRecord& report) {
    return {std::to_string(position + 1),
            std::to_string(report.reportNo),
            CLogQueryPage::DateText(report.date),
            report.type,
            std::to_string(report.world),
            FormatText("%s(%u)", report.reporterId.c_str(), report.reporterNo),
            report.harmerId,
            std::to_string(report.result),
            report.comment};
}

}  // namespace

CFormReportViewerList::CFormReportViewerList(ConsoleContext& console, ReportViewerHost& host)
    : CLogQueryPage(console, host, kTexts,
                    {kDates, kFieldAndOperator, kValue, kConjunctionAndCondition, kIncludeDeleted,
                     kReportResults}),
      m_reportHost(host) {}

void CFormReportViewerList::ConnectHandlers() {
    CLogQueryPage::ConnectHandlers();
    On(IDC_VIEW, ui::Event::Clicked, &CFormReportViewerList::OnBnClickedView);
    On(IDC_LIST, ui::Event::DblClick, &CFormReportViewerList::OnNMDblclkList);
    On(IDC_VALUE, ui::Event::KillFocus, [this](const ui::Notify&) { AppendValuePosition(); });
}

std::optional<std::string> CFormReportViewerList::BuildWhere(const LogFilter& filter) {
    // The world is captured here, not read again later, so AttachDatabase and the kept
    // m_reportsWorld use the world this search was built for.
    m_searchWorld = m_host.ChosenWorld();
    WORLD_INFO world;
    // If the world's details can't be read, a message row is shown and the empty result stops the
    // search before any database is attached.
    if (!Console().serverInfo.GetWorld(world, m_searchWorld.position)) {
        ShowRow(msgrow::kConnectFailed, 1);
        return std::nullopt;
    }
    return WhereOf(
        {FormatText(" WHERE nWorldNo = %d ", world.world), nullptr, "AND ", "dReportDate"}, filter);
}

bool CFormReportViewerList::AttachDatabase() {
    // This may be null when the host cannot reach the world's database; returning false reports
    // that to the caller.
    m_db = m_reportHost.AccountLogDB(m_searchWorld);
    return m_db != nullptr;
}

void CFormReportViewerList::SearchRows(const std::string& where) {
    LogRows<ReportRecord> found = SearchReports(*m_db, where);
    ShowFound(found, &RowTexts);
    // The list now shows the reports found; a search that stopped at its count leaves the list
    // and its reports as they were. After a failed fetch the reports listed would open empty:
    // none stay listed.
    if (found.outcome == LogSearchOutcome::kFetchFailed) {
        m_reports.clear();
        List(IDC_LIST).DeleteAllItems();
    }
    // Only a completed read that found rows replaces the kept reports and their world. A count
    // failure or an empty result leaves them as they were.
    if (found.outcome != LogSearchOutcome::kRead || found.count == 0) return;
    m_reports = std::move(found.rows);
    m_reportsWorld = m_searchWorld;
}

std::string CFormReportViewerList::PickField(int index, const std::string& text) {
    // Choosing the type field fills the value combo with the log types; any other field empties
    // its choices.
    FillPicks(IDC_VALUE, index == kTypeField ? kLogTypes : "");
    return text;
}

void CFormReportViewerList::ForgetOperatorWork() {
    CLogQueryPage::ForgetOperatorWork();
    m_reports.clear();
    m_reportsWorld = kit::World::None();
}

void CFormReportViewerList::OnBnClickedView() { OpenRow(LastRow()); }

void CFormReportViewerList::OnNMDblclkList(const ui::Notify& notify) {
    // A double-click on the first column, the row number, opens nothing.
    if (notify.column > 0) OpenRow(notify.row);
}

void CFormReportViewerList::OpenRow(int row) {
    const ui::ReportList& list = List(IDC_LIST);
    if (row < 0 || row >= list.GetItemCount()) return;
    const std::uintptr_t position = list.GetItemData(row);
    // The item data is checked against the kept reports, so a row whose position is no longer
    // there opens nothing.
    if (position < m_reports.size()) m_reportHost.OpenReport(m_reports[position], m_reportsWorld);
}
