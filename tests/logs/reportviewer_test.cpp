// The report viewer on the sandbox: searching a world's reports by filter and date, opening one
// with its chat log, storing a dealing through the connection of the report's world, and what a
// search or a dealing refuses and keeps when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "logs/formreportviewer.h"
#include "logs/reportviewer/formreportviewersheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/testdriver.h"
#include "tests/foundation/dbtest.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

using namespace LogFilterBar;
using Data = CFormReportViewerData;
using List = CFormReportViewerList;
using Rows = std::vector<std::vector<std::string>>;

// The test reports' day. Both pickers are set to it, and the range covers the whole day whatever
// the time of day.
constexpr ui::DateTime kDay{2011, 11, 11, 9, 30, 0};

// A report of the test's own: its harmer's ID is unique, so a search by it finds only ours.
struct OwnReport {
    int world = 1;
    std::string date = "2011-11-11 10:00:00";
    // Pasted into the statement unquoted, so NULL or a CONCAT of byte literals work as well.
    std::string chat = "'x: hello'";  // an SQL expression of the chat log's bytes
    // Index into the Result combo; 0 shows as "processing" when the report is opened.
    int result = 0;
    std::string comment{};
};

class ReportViewer : public ::testing::Test {
protected:
    // The form is created with 195, as in the levels test. The logged-on operator is set to the
    // test's own number, so Records finds only actions this test caused.
    void SetUp() override {
        ASSERT_TRUE(Sandbox::UseOdbcConfiguration());
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
        ASSERT_TRUE(console.texts.Load());
        form.Create(nullptr, 195);
        form.InitialUpdate();
        console.loggedOn.number = operatorNo;
    }

    List& ListPage() { return form.Sheet().list; }
    Data& DataPage() { return form.Sheet().data; }

    // Adds the report with the test's harmer; its number.
    std::int64_t Add(const OwnReport& report) {
        // The values are pasted into the statement as they are, so the comment and date must hold
        // no quote.
        Run(FormatText("INSERT INTO tReport (sReportType, nReporterNo, sReporterID, sHarmerID, "
                       "nWorldNo, sReason, bChatLog, dDate, nResult, sComment) VALUES "
                       "('abuse', 1001, 'Aldric', '%s', %d, 'rude words', %s, '%s', %d, '%s')",
                       harmer.c_str(), report.world, report.chat.c_str(), report.date.c_str(),
                       report.result, report.comment.c_str()));
        // Run's connection is closed by now, so the new number is found as the largest one
        // carrying this test's harmer.
        return LastNumber();
    }
    static void Run(const std::string& sql) {
        CDBObject db;
        DbTest::Open(db, "kvx_accountlog");
        EXPECT_TRUE(db.Execute("%s", sql.c_str())) << sql;
        db.CloseCursor();
    }
    std::int64_t LastNumber() const {
        CDBObject db;
        DbTest::Open(db, "kvx_accountlog");
        return GameDbTest::QueryNumber(
            db, "SELECT MAX(nReportNo) FROM tReport WHERE sHarmerID = '" + harmer + "'");
    }
    // The result and comment the report has in the database.
    static std::string Stored(std::int64_t number) {
        CDBObject db;
        DbTest::Open(db, "kvx_accountlog");
        std::string stored;
        if (db.Execute("SELECT CONCAT(nResult, ':', sComment) FROM tReport WHERE nReportNo = %lld",
                       static_cast<long long>(number)) &&
            db.Fetch())
            db.GetString(stored);
        db.CloseCursor();
        return stored;
    }
    // The texts of the test operator's action records.
    std::vector<std::string> Records() const {
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<std::string> records;
        // Ordered by log number, so records come back in the order they were written.
        if (db.Execute("SELECT CONCAT(nType, '|', nTargetNo, '|', sTarget, '|', nValue, '|', "
                       "sText) FROM tOPLog WHERE nOPNo = %d ORDER BY nLogNo",
                       operatorNo))
            while (db.Fetch()) db.GetString(records.emplace_back());
        db.CloseCursor();
        return records;
    }

    // Searches the chosen world for the test's reports of the day, or of all days.
    void Search(int all = 0, const std::string& more = "") {
        // The harmer condition keeps the search to this test's reports; `more` is appended inside
        // the same condition text.
        ListPage().SetItemText(IDC_CONDITION, "sHarmer = '" + harmer + "'" + more);
        ListPage().Item(IDC_ALL).SetCheck(all);
        // Both pickers get the same day; with `all` checked the dates are ignored.
        ListPage().DateTime(IDC_START).SetTime(kDay);
        ListPage().DateTime(IDC_END).SetTime(kDay);
        ListPage().Item(IDC_SEARCH).Click();
    }
    Rows Listed() { return ui::TestDriver::Rows(ListPage().List(List::IDC_LIST)); }
    // Opens the listed row's report as the operator does: a click on it, then View.
    void Open(int row) {
        // The click only selects the row; View then opens the selected row's report.
        ListPage().List(List::IDC_LIST).ClickCell(row, 1);
        ListPage().Item(List::IDC_VIEW).Click();
    }
    void Apply(int result, const std::string& comment) {
        DataPage().Combo(Data::IDC_RESULT).Choose(result);
        DataPage().SetItemText(Data::IDC_COMMENT, comment);
        DataPage().Item(Data::IDC_APPLY).Click();
    }
    std::string LastLine() const {
        const auto lines = console.messages.Lines();
        return lines.empty() ? std::string() : lines.back();
    }
    long Count(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return std::count(lines.begin(), lines.end(), line);
    }

    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    CFormReportViewer form{console.context};
    // Unique per test, so searches by harmer see no other test's reports.
    const std::string harmer = DbTest::UniqueName("rv");
    // The modulo keeps the operator number positive and within int32.
    const std::int32_t operatorNo =
        static_cast<std::int32_t>(GameDbTest::UniqueNumber32() % 2000000000);
};

// Of four reports, two fall on the day. The one at midnight of the 12th is outside the exclusive
// end bound, and the last belongs to world 2.
TEST_F(ReportViewer, SearchesTheChosenWorldByConditionAndDay) {
    const std::int64_t first = Add({.date = "2011-11-11 10:20:30", .result = 2, .comment = "hold"});
    const std::int64_t second = Add({.date = "2011-11-11 23:59:59"});
    Add({.date = "2011-11-12 00:00:00"});
    Add({.world = 2});

    Search();
    EXPECT_EQ(ListPage().WhereText(),
              " WHERE nWorldNo = 1 AND (sHarmer = '" + harmer +
                  "') AND dReportDate >= '2011-11-11 00:00:00' AND dReportDate < "
                  "'2011-11-12 00:00:00'");
    EXPECT_EQ(Listed(), (Rows{{"1", std::to_string(first), "2011-11-11 10:20:30", "abuse", "1",
                               "Aldric(1001)", harmer, "2", "hold"},
                              {"2", std::to_string(second), "2011-11-11 23:59:59", "abuse", "1",
                               "Aldric(1001)", harmer, "0", ""}}));
    EXPECT_EQ(LastLine(), "SUCCESS - Get 2 User Report Data.");

    Search(1);
    // With All checked the midnight report joins, but the world-2 report is still excluded.
    EXPECT_EQ(Listed().size(), 3u) << "All: every day of world 1";
    // Combo item 1 is the second world; the search after it lists only its report.
    form.Combo(CFormReportViewer::IDC_SERVER).Choose(1);
    Search(1);
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Listed()[0][4], "2") << "world 2 own report";
}

TEST_F(ReportViewer, ViewAndDoubleClickOpenTheChosenRowsReportEvenSorted) {
    // The empty line between a and b is dropped when the chat is shown.
    const std::int64_t older = Add({.chat = "CONCAT('a', X'0A', X'0A', 'b')"});
    const std::int64_t newer = Add({.chat = "CONCAT('Garrick: ', X'c1b6bdc9c7d8')"});
    ListPage().Item(List::IDC_VIEW).Click();
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), "") << "no rows yet: nothing opens";

    Search();
    ListPage().Item(List::IDC_VIEW).Click();
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), "") << "no row chosen yet";
    ui::ReportList& list = ListPage().List(List::IDC_LIST);
    // Two clicks on the number column sort it descending, so row 1 now holds the older report;
    // Open must take the row as sorted.
    list.ClickColumn(1);
    list.ClickColumn(1);
    ASSERT_EQ(list.GetItemText(0, 1), std::to_string(newer)) << "sorted by number, descending";
    Open(1);
    EXPECT_EQ(form.Sheet().GetActivePage(), &DataPage());
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), std::to_string(older));
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORTER_NO), "1001");
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORTER_ID), "Aldric");
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_HARMER_ID), harmer);
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_TYPE), "abuse");
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_DATE), "2011-11-11 10:00:00");
    EXPECT_EQ(DataPage()
                  .Combo(Data::IDC_RESULT)
                  .GetLBText(DataPage().Combo(Data::IDC_RESULT).GetCurSel()),
              "processing");
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REASON), "rude words");
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_CHAT), "a\r\nb\r\n");

    // A double-click in column 0 leaves the open report as it was; one in column 3 opens that row.
    list.DoubleClickCell(0, 0);
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), std::to_string(older))
        << "the first column opens nothing";
    list.DoubleClickCell(0, 3);
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), std::to_string(newer));
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_CHAT), "Garrick: 조심해\r\n");
}

TEST(ReportChatLog, LinesEndAtNewlineOrZeroAndEmptyOnesAreDropped) {
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        Bytes chat;
        std::string text;
    } cases[] = {
        {{'a', '\n', '\n', 'b'}, "a\r\nb\r\n"},
        {{'a', '\n', 'b', '\n'}, "a\r\nb\r\n"},
        {{'a', 0, 'b', 0, 0}, "a\r\nb\r\n"},
        {{}, ""},
        {{'\n', '\n'}, ""},
        // A lead byte takes the byte after it, even a newline; a lead byte at the end stands alone.
        {{'a', 0xB0, '\n', 'b', '\n', 'c', 0xB0}, "a\xED\xB2\xB0\nb\r\nc\xED\xB2\xB0\r\n"},
    };
    // ChatLogText is static and works on raw bytes, so no database is needed.
    for (const auto& c : cases) EXPECT_EQ(Data::ChatLogText(c.chat), c.text);
}

// The dealing goes through the connection of the world the report was listed from, writes no
// action record, shows nothing and leaves the list as it is; Delete does nothing.
TEST_F(ReportViewer, ApplyStoresTheDealingAndShowsNothingMore) {
    const std::int64_t number = Add({.chat = "NULL"});
    Search();
    Open(0);
    // The server is switched after opening; the dealing still goes through the world the report
    // was listed from.
    form.Combo(CFormReportViewer::IDC_SERVER).Choose(1);
    const std::size_t lines = console.messages.Lines().size();
    Apply(1, "warned in 조심해 chat");
    EXPECT_EQ(Stored(number), "1:warned in 조심해 chat");
    EXPECT_EQ(console.messages.Lines().size(), lines) << "no line, not even of a connection";
    // Column 7 still shows the result as listed before Apply.
    EXPECT_EQ(Listed().at(0).at(7), "0") << "the list is not searched again";
    EXPECT_TRUE(Records().empty());

    DataPage().Item(Data::IDC_DELETE).Click();
    EXPECT_EQ(Stored(number), "1:warned in 조심해 chat");
    EXPECT_EQ(console.messages.Lines().size(), lines);

    // A 128-character comment is stored whole, the most Apply accepts.
    Apply(0, std::string(128, 'c'));
    EXPECT_EQ(Stored(number), "0:" + std::string(128, 'c')) << "128 characters are stored";
}

// With no report open, Apply deals with report number 0 of the chosen world: it connects and
// stores nothing.
TEST_F(ReportViewer, ApplyWithNoReportOpenSendsReportZero) {
    // Apply connects but finds nothing to store, and adds one line: message text 10.
    const std::size_t lines = console.messages.Lines().size();
    Apply(1, "nothing open");
    EXPECT_EQ(console.messages.Lines().size(), lines + 1);
    EXPECT_EQ(LastLine(), console.texts.Msg.GetText(10));
}

TEST_F(ReportViewer, ApplyRefusesWhatItCannotStoreWhole) {
    const std::int64_t number = Add({.result = 2, .comment = "kept"});
    Search();
    Open(0);
    // With no result chosen, Apply refuses before it touches the database.
    DataPage().Combo(Data::IDC_RESULT).SetCurSel(-1);
    DataPage().Item(Data::IDC_APPLY).Click();
    EXPECT_EQ(LastLine(), "FAIL - Set Dealing for User Report: no result is chosen.");
    Apply(1, std::string(129, 'c'));
    EXPECT_EQ(LastLine(),
              "FAIL - Set Dealing for User Report: the GM comment has 129 characters, at most "
              "128 are stored.");
    // The comment holds a character outside the game's code page, so it is refused rather than
    // stored in part.
    Apply(1, "thanks \xF0\x9F\x98\x80");
    EXPECT_EQ(LastLine(),
              "FAIL - Set Dealing for User Report: the GM comment has a character the game's code "
              "page cannot hold.");
    // After all three refusals the stored result and comment are unchanged.
    EXPECT_EQ(Stored(number), "2:kept");
}

TEST_F(ReportViewer, ASearchThatFailsKeepsOrClearsRowsAndReportsTogether) {
    Add({});
    Add({});
    Search();
    ASSERT_EQ(Listed().size(), 2u);

    // A search that matches nothing reports "No Report Data".
    Search(0, " AND nResult = 9");
    EXPECT_EQ(LastLine(), "SUCCESS - No Report Data.");
    // An unknown column fails at the count, before any fetch.
    Search(0, " AND nNoSuchColumn = 1");
    EXPECT_EQ(LastLine(), "FAIL - Get User Report Data Count.");
    EXPECT_EQ(Listed().size(), 2u) << "a search that stops at its count keeps the list";
    Open(1);
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_HARMER_ID), harmer) << "and its reports";

    // The stand-in's count leaves its answer in a session variable, which the condition reads:
    // one row while the count runs (the last count was 2), two rows, a failure, in the fetch.
    Search(0, " AND nRegNumber = " + Listed()[0][1] +
                  " AND (SELECT 1 FROM DUAL WHERE @count = 1 UNION ALL SELECT 1) = 1");
    // This time the count succeeds and the fetch fails.
    EXPECT_EQ(LastLine(), "FAIL - Get Report Data.");
    EXPECT_TRUE(Listed().empty()) << "no rows of an earlier search beside a failed fetch";
    // With the list cleared, clearing the number and pressing View opens nothing.
    DataPage().SetItemText(Data::IDC_REPORT_NO, "");
    ListPage().Item(List::IDC_VIEW).Click();
    EXPECT_EQ(DataPage().GetItemText(Data::IDC_REPORT_NO), "");
}

// "nType " offers the log types, which go into the condition as their positions; another field
// offers none. "Include Deleted Character" and Save change nothing.
TEST_F(ReportViewer, TheTypeFieldsValuesGoInAsTheirPositions) {
    List& page = ListPage();
    const auto pick = [&](int combo, int index) {
        page.Combo(combo).Choose(index);
        page.Combo(combo).LeaveFocus();
    };
    // Field 1 is "nType ", whose values are the log types.
    pick(IDC_FIELD, 1);
    const ui::ComboCtrl& values = page.Combo(IDC_VALUE);
    ASSERT_EQ(values.GetCount(), 3);
    EXPECT_EQ((std::vector<std::string>{values.GetLBText(0), values.GetLBText(1),
                                        values.GetLBText(2)}),
              (std::vector<std::string>{"Logfail ", "Login ", "Logout "}));
    pick(IDC_OPERATOR, 0);
    // Value 2, "Logout ", goes into the condition as its position, 2, not as its text.
    pick(IDC_VALUE, 2);
    EXPECT_EQ(page.GetItemText(IDC_CONDITION), "nType = 2");
    // Field 0 offers no values, so the value combo is emptied.
    pick(IDC_FIELD, 0);
    EXPECT_EQ(values.GetCount(), 0);

    Search(1);
    const std::string sent = page.WhereText();
    page.Item(IDC_INCLUDE_DELETED).SetCheck(1);
    page.Item(IDC_SEARCH).Click();
    // Checking Include Deleted leaves the condition text unchanged.
    EXPECT_EQ(page.WhereText(), sent);
    const std::size_t lines = console.messages.Lines().size();
    page.Item(IDC_SAVE).Click();
    EXPECT_EQ(console.messages.Lines().size(), lines) << "Save does nothing";
}

TEST_F(ReportViewer, WithoutWorldsEverySearchFailsWithTheConnectionLine) {
    // A console whose server info is not loaded leaves the form with no worlds.
    TestConsole bare;
    ASSERT_TRUE(bare.texts.Load());
    CFormReportViewer empty{bare.context};
    empty.Create(nullptr, 195);
    empty.InitialUpdate();
    EXPECT_EQ(empty.Combo(CFormReportViewer::IDC_SERVER).GetCount(), 0);
    empty.Sheet().list.Item(IDC_SEARCH).Click();
    // The search fails with message text 11.
    EXPECT_EQ(bare.messages.Lines().back(), bare.texts.Msg.GetText(11));
}

// Needs no installation or sandbox: only the buttons' enabled state is checked, for levels 0 to 5,
// and only level 4 disables both.
TEST(ReportViewerLevels, ApplyAndDeleteAreEveryLevelsButTheObservers) {
    ui::TestDriver driver;
    TestConsole console;
    CFormReportViewer form{console.context};
    form.Create(nullptr, 195);
    form.InitialUpdate();
    for (std::uint8_t level = 0; level <= 5; ++level) {
        form.ApplyOperatorLevel(level);
        for (const int button : {Data::IDC_APPLY, Data::IDC_DELETE})
            EXPECT_EQ(form.Sheet().data.Item(button).IsEnabled(), level != 4)
                << int(level) << " " << button;
    }
}

}  // namespace
