// A logoff leaves nothing of the last operator's work on the logs tool forms: loaded as one
// operator through the console's frame, then logged off and on as another, every list, chosen
// row and open report is empty.
#include <string>
#include <vector>

#include "foundation/formattext.h"
#include "logs/formlogviewer.h"
#include "logs/formreportviewer.h"
#include "logs/formstatistics.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/dbtest.h"
#include "tests/logs/logviewerfixture.h"
#include "tests/shell/logonsteps.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/privateodbc.h"
#include "tests/support/sandbox.h"

namespace {

using namespace LogFilterBar;
using Rows = std::vector<std::vector<std::string>>;

// The tools whose real forms the frame builds in this fixture: logon and the three logs tools.
constexpr int kLogsKeys[] = {ToolKey::kLogon, ToolKey::kLogViewer, ToolKey::kReportViewer,
                             ToolKey::kStatistics};

class LogsLogoff : public ShellFixture {
protected:
    // Server info is loaded before the shell's own setup, and a failed load stops the test there.
    // The logon form is fetched only after UseConsoleTools, so logon points at the real form the
    // frame built.
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        ShellFixture::SetUp();
        // The frame builds a form when it is first asked for: from here on, the real ones.
        UseConsoleTools(kLogsKeys);
        logon = ToolFormOf<CFormMain>(ToolKey::kLogon);
    }
    // The shell is torn down first, then the server info and the operator on theApp are reset, so
    // the next test starts with no one logged on.
    void TearDown() override {
        ShellFixture::TearDown();
        theApp.m_ServerInfo.Reset();
        theApp.m_Operator = {};
    }

    // Needs SetUp to have set logon; LogOff likewise acts through that same form.
    void LogOn(const std::string& id, const std::string& password) {
        LogOnAs(*logon, id, password);
    }
    void LogOff() { LogOffFrom(*logon); }

    // Fills the condition and ticks All, then clicks Search. Include Deleted is ticked only on
    // pages that have it, so one helper serves every query page.
    static void Search(CLogQueryPage& page, const std::string& condition) {
        page.SetItemText(IDC_CONDITION, condition);
        page.Item(IDC_ALL).SetCheck(1);
        if (page.HasItem(IDC_INCLUDE_DELETED)) page.Item(IDC_INCLUDE_DELETED).SetCheck(1);
        page.Item(IDC_SEARCH).Click();
    }
    // Every row of the list, as the cells' texts.
    static Rows Listed(const ui::Window& page, int listId) {
        return ui::TestDriver::Rows(page.List(listId));
    }
    // Its result is taken as the new user's number when a user is inserted.
    static std::int64_t Run(const char* database, const std::string& sql) {
        return LogViewerFixture::Run(database, sql);
    }

    PrivateOdbcConfig odbc;
    GameInstallation installation;
    // Members are built in declaration order, so in must come after installation, whose Dir() it
    // reads.
    CurrentDir in{installation.Dir()};
    CFormMain* logon = nullptr;
};

// The developer runs every kind of query and leaves rows chosen and a report open. After a logoff
// and a logon as observer, the same form objects must show none of it.
TEST_F(LogsLogoff, EveryLogsFormForgetsTheLastOperatorsWork) {
    // The one unique name serves as the user's ID and name, and ties each inserted log and report
    // to this test's rows alone.
    const std::string id = DbTest::UniqueName("lo");
    const std::int64_t userNo =
        Run("kvx_account",
            FormatText("INSERT INTO tUser (sUserID, sUserPW, sUserName) VALUES ('%s', 'pw', '%s')",
                       id.c_str(), id.c_str()));
    Run("kvx_accountlog",
        FormatText("INSERT INTO tAccountLog (dDate, nType, nUserNo, sUserID, nWorld, nPlayTime, "
                   "nErrorCode, sIP) VALUES ('2011-11-11 10:00:00', 1, %lld, '%s', 1, 15, 3, "
                   "'10.9.8.7')",
                   static_cast<long long>(userNo), id.c_str()));
    // sText holds the ID, so the search on sText below finds this row only.
    Run("kvx_operator",
        FormatText("INSERT INTO tOPLog (dDate, nOPNo, sOPIP, nType, nTargetNo, sTarget, nValue, "
                   "sText) VALUES ('2011-11-11 10:00:00', 1, '10.9.8.7', 30730, 1001, 'Aurelia', "
                   "1001, '%s')",
                   id.c_str()));
    // The harmer is the new ID, so the report list search finds just this report.
    Run("kvx_accountlog",
        FormatText("INSERT INTO tReport (sReportType, nReporterNo, sReporterID, sHarmerID, "
                   "nWorldNo, sReason, bChatLog, dDate, nResult, sComment) VALUES ('abuse', "
                   "1001, 'Aldric', '%s', 1, 'rude words', 'x: hello', '2011-11-11 10:00:00', "
                   "0, 'seen')",
                   id.c_str()));

    LogOn("developer", "dev0000");
    auto* viewer = ToolFormOf<CFormLogViewer>(ToolKey::kLogViewer);
    auto* reports = ToolFormOf<CFormReportViewer>(ToolKey::kReportViewer);
    auto* statistics = ToolFormOf<CFormStatistics>(ToolKey::kStatistics);
    // The forms are taken before the logoff and checked after it, so the test sees the same
    // objects being cleared.
    ASSERT_TRUE(viewer && reports && statistics);
    viewer->ApplyOperatorLevel(0);
    CFormLogViewerSheet& logs = viewer->Sheet();

    CFormViewerAccount& accounts = logs.accountView;
    accounts.Combo(CFormViewerAccount::IDC_KIND).Choose(CFormViewerAccount::kIdKind);
    accounts.SetItemText(CFormViewerAccount::IDC_TEXT, id);
    accounts.Item(CFormViewerAccount::IDC_QUERY).Click();
    // Clicking a cell of the only row chooses it and fills the row text, which is asserted below.
    accounts.List(CFormViewerAccount::IDC_LIST).ClickCell(0, 1);
    Search(logs.accountLog, FormatText("a.nUserNo = %lld", static_cast<long long>(userNo)));
    Search(logs.opLog, "sText = '" + id + "'");
    CFormViewerChar& data = logs.gameDataView;
    data.Combo(CFormViewerChar::IDC_TARGET).Choose(CFormViewerChar::kCharacters);
    data.SetItemText(CFormViewerChar::IDC_CONDITION, "");
    data.Item(CFormViewerChar::IDC_QUERY).Click();
    CFormReportViewerList& list = reports->Sheet().list;
    Search(list, "sHarmer = '" + id + "'");
    // Choosing the report row and clicking View fills the report data page, whose harmer ID must
    // then equal id.
    list.List(CFormReportViewerList::IDC_LIST).ClickCell(0, 1);
    list.Item(CFormReportViewerList::IDC_VIEW).Click();
    CFormReportViewerData& report = reports->Sheet().data;

    // What the developer saw.
    ASSERT_EQ(Listed(accounts, CFormViewerAccount::IDC_LIST).size(), 1u);
    ASSERT_NE(accounts.GetItemText(CFormViewerAccount::IDC_ROW_TEXT), "");
    ASSERT_EQ(Listed(logs.accountLog, IDC_LIST).size(), 1u);
    ASSERT_EQ(Listed(logs.opLog, IDC_LIST).size(), 1u);
    ASSERT_EQ(Listed(list, CFormReportViewerList::IDC_LIST).size(), 1u);
    ASSERT_EQ(report.GetItemText(CFormReportViewerData::IDC_HARMER_ID), id);

    LogOff();
    LogOn("observer", "obs44444");

    EXPECT_EQ(Listed(accounts, CFormViewerAccount::IDC_LIST), Rows{});
    EXPECT_EQ(accounts.GetItemText(CFormViewerAccount::IDC_ROW_TEXT), "");
    EXPECT_EQ(accounts.GetItemText(CFormViewerAccount::IDC_TEXT), "");
    for (CLogQueryPage* page :
         {static_cast<CLogQueryPage*>(&logs.accountLog), static_cast<CLogQueryPage*>(&logs.opLog),
          static_cast<CLogQueryPage*>(&list)}) {
        // Names the page in any failure inside the loop.
        SCOPED_TRACE(page->Caption());
        // The report list keeps its rows under its own list id; the two log pages use the shared
        // one.
        EXPECT_EQ(Listed(*page, page == &list ? CFormReportViewerList::IDC_LIST : IDC_LIST),
                  Rows{});
        EXPECT_EQ(page->GetItemText(IDC_CONDITION), "");
    }
    EXPECT_EQ(Listed(data, CFormViewerChar::IDC_LIST), Rows{});
    EXPECT_EQ(Listed(data, CFormViewerChar::IDC_DETAILS), Rows{});
    EXPECT_EQ(report.GetItemText(CFormReportViewerData::IDC_HARMER_ID), "");
    EXPECT_EQ(report.GetItemText(CFormReportViewerData::IDC_REASON), "");
    EXPECT_EQ(report.GetItemText(CFormReportViewerData::IDC_CHAT), "");
    // Statistics was never run, yet it must be empty too.
    EXPECT_EQ(Listed(*statistics, CFormStatistics::IDC_RESULT_LIST), Rows{});
}

}  // namespace
