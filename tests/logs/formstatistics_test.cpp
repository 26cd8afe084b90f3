// The statistics form on the generated installation and the sandbox's statistics database: the
// concurrent users by minute and world, the stand-in statistics program run and its workbook
// opened, the failures, and who may check the connector.
#include "logs/formstatistics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/operatorlevel.h"
#include "platform/ui/desktop.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/workbook/workbookreader.h"
#include "tests/shell/testconsole.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/recordingdesktop.h"
#include "tests/support/standinserver.h"

namespace {

using C = CFormStatistics;
using Rows = std::vector<std::vector<std::string>>;

// The exact console lines that a connector check writes: the heading, the database connection, and
// the end of the listing.
constexpr const char* kStartLine =
    "-------<<< Get the Count of Concurrent Connected User >>>---------";
constexpr const char* kConnectedLine = "SUCCESS - Query DB Init.";
constexpr const char* kDoneLine = "Getting Concurrent Connected User is Done.";

// The list's date of a day of June 2010 in the user's own form.
std::string JuneDate(int day) {
    std::tm parts{};
    parts.tm_year = 110;
    parts.tm_mon = 5;
    parts.tm_mday = day;
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, "%x", &parts));
}

class StatisticsForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
        form.Create(nullptr, 0);
        form.InitialUpdate();
    }

    // Sets the date picker, the time picker and the minutes field, then clicks the check button;
    // the window itself comes from ConcurrentUserWindow::Ending.
    void Check(const ui::DateTime& date, const ui::DateTime& time, const std::string& minutes) {
        form.DateTime(C::IDC_CHECK_DATE).SetTime(date);
        form.DateTime(C::IDC_CHECK_TIME).SetTime(time);
        form.SetItemText(C::IDC_MINUTES_BEFORE, minutes);
        form.Item(C::IDC_CHECK_REAL_TIME_CONNECTOR).Click();
    }
    Rows Shown() const { return ui::TestDriver::Rows(form.List(C::IDC_RESULT_LIST)); }
    std::vector<std::string> Columns() const {
        const ui::ReportList& list = form.List(C::IDC_RESULT_LIST);
        std::vector<std::string> names;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            names.push_back(list.GetColumnName(column));
        return names;
    }
    std::vector<std::string> Lines() const { return console.messages.Lines(); }

    // The installation must exist before CurrentDir enters it, and the console before the form
    // that takes its context.
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    C form{console.context};
};

TEST_F(StatisticsForm, ShowsEachMinutesUsersByWorldUpToTheLastMinute) {
    // At 10:15:20 with 30 minutes, the window runs from 09:46:20 to 10:16:20.
    Check({2010, 6, 25}, {2010, 6, 25, 10, 15, 20}, "30");
    EXPECT_EQ(Lines(), (std::vector<std::string>{kStartLine, kConnectedLine, kDoneLine}));
    // The list gets one column for each of the three worlds, even though no world #0 samples show
    // in the rows below.
    EXPECT_EQ(Columns(), (std::vector<std::string>{"No.", "Date,time", "Total", "World #0",
                                                   "World #1", "World #2"}));
    // From the first sample, 09:46:20, one row a minute; the samples of the last minute,
    // 10:16:19, have the 30th row.
    Rows expected;
    // Each minute of the window gets a row with a total of "0" and empty world cells; minute = 9 *
    // 60 + 46 + row, so row 29 is 615 minutes, which prints as 10:15.
    for (int row = 0; row < 30; ++row) {
        const int minute = 9 * 60 + 46 + row;
        char time[8];
        std::snprintf(time, sizeof time, "%02d:%02d", minute / 60, minute % 60);
        expected.push_back({std::to_string(row), JuneDate(25) + " " + time, "0", "", "", ""});
    }
    // Only these rows have samples: each total is the sum of its world cells, for example 100 + 50
    // = 150.
    expected[0] = {"0", JuneDate(25) + " 09:46", "150", "", "100", "50"};
    expected[3] = {"3", JuneDate(25) + " 09:49", "110", "", "110", ""};
    expected[13] = {"13", JuneDate(25) + " 09:59", "180", "", "120", "60"};  // 09:59:30 replaced
    expected[29] = {"29", JuneDate(25) + " 10:15", "200", "", "130", "70"};
    EXPECT_EQ(Shown(), expected);
}

TEST_F(StatisticsForm, AnswersOneMinuteNoSamplesAndAMomentOutOfTheCalendar) {
    struct Case {
        const char* name;
        ui::DateTime date, time;
        const char* minutes;
        Rows rows;
        std::vector<std::string> columns;
        const char* line;
        const char* minutesShown;
    };
    const std::vector<std::string> twoWorlds = {"No.",      "Date,time", "Total",
                                                "World #0", "World #1",  "World #2"};
    const Case cases[] = {
        {"samples within one minute, with 0 minutes before taken as 1",
         {2010, 6, 26},
         {2010, 6, 26, 12, 0, 0},
         "0",
         {{"0", JuneDate(26) + " 12:00", "12", "", "5", "7"}},
         twoWorlds,
         kDoneLine,
         "1"},
        {"a start before the year 1 is refused and the list kept",
         {2010, 6, 26},
         {2010, 6, 26, 12, 0, 0},
         "2147483647",
         {{"0", JuneDate(26) + " 12:00", "12", "", "5", "7"}},
         twoWorlds,
         "FAIL - The checked date and time, less the minutes before, is no valid date and time.",
         "2147483647"},
        {"no samples",
         {2010, 6, 27},
         {2010, 6, 27, 12, 0, 0},
         "30",
         {},
         {"No.", "Date,time", "Total", "World #0"},
         "No Recorded Concurrent Connected User",
         "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Check(c.date, c.time, c.minutes);
        EXPECT_EQ(Shown(), c.rows);
        EXPECT_EQ(Columns(), c.columns);
        EXPECT_EQ(Lines().back(), c.line);
        EXPECT_EQ(form.GetItemText(C::IDC_MINUTES_BEFORE), c.minutesShown);
    }
    const std::vector<std::string> lines = Lines();
    // Three checks on the same world connect only once, so the connection line appears once in
    // all.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kConnectedLine), 1)
        << "the connection is kept for the same world";
}

TEST_F(StatisticsForm, RunsTheStatisticsProgramAndOpensItsWorkbook) {
    TempDir desktopDir;
    RecordingDesktop desktop(desktopDir.Dir());
    // Setting the boundary date rewrites the output name with that date.
    form.DateTime(C::IDC_BOUNDARY_DATE).SetTime({2010, 6, 25});
    EXPECT_EQ(form.GetItemText(C::IDC_OUTPUT_NAME),
              "Report_Manually/Torvane_Statistics_2010-06-25.xls");
    // The second name has spaces and a directory of its own, and both names must produce a
    // workbook under Statistics/.
    for (const std::string name :
         {"Report_Manually/Torvane_Statistics_2010-06-25.xls", "June Reports/Torvane 2010.xls"}) {
        SCOPED_TRACE(name);
        form.SetItemText(C::IDC_OUTPUT_NAME, name);
        form.Item(C::IDC_MAKE_STATISTICS).Click();
        EXPECT_EQ(Lines().back(), "SUCCESS - Call & Excute Statistics Program.");
        const std::string workbook = installation.Path("Statistics/" + name);
        platform::WorkbookReader reader;
        // The program runs on after the click, so the test polls until sheet 1 holds the boundary
        // date in cell (2, 2).
        EXPECT_TRUE(WaitUntil([&] {
            return reader.Open(workbook) && reader.SelectSheet(1) &&
                   platform::CellText(reader.GetCell(2, 2)) == "2010-06-25";
        }));

        // Removing the desktop's record means AwaitOpened only sees what this click opens.
        std::filesystem::remove(desktop.Record());
        form.Item(C::IDC_OPEN).Click();
        EXPECT_EQ(Lines().back(), "SUCCESS - Open Target File.");
        EXPECT_EQ(desktop.AwaitOpened(), workbook);
    }
}

TEST_F(StatisticsForm, SaysWhenTheProgramOrTheWorkbookOrTheDatabaseIsMissing) {
    // Without the program, the click reports the missing file with the system error text and a
    // trailing "\r\n".
    std::filesystem::remove("Statistics/Statistics.exe");
    form.Item(C::IDC_MAKE_STATISTICS).Click();
    EXPECT_EQ(Lines().back(),
              "There has to be Statistics excution program in folder 'Korvix/Statistics' - No "
              "such file or directory\r\n");
    form.SetItemText(C::IDC_OUTPUT_NAME, "never made.xls");
    form.Item(C::IDC_OPEN).Click();
    EXPECT_EQ(Lines().back(), "FAIL - Open Target File - No such file or directory\r\n");

    // A console whose server info was never loaded cannot connect, so the check stops after its
    // heading with a failure line.
    TestConsole noWorlds;
    C bare{noWorlds.context};
    bare.Create(nullptr, 0);
    bare.InitialUpdate();
    bare.Item(C::IDC_CHECK_REAL_TIME_CONNECTOR).Click();
    EXPECT_EQ(noWorlds.messages.Lines(),
              (std::vector<std::string>{kStartLine, "FAIL - Connect or Init DB."}));
}

// Open waits a while for xdg-open (a stand-in of the test's making on PATH) and shows one line:
// the failure when it ends unsuccessfully, as it does when it finds no application; the
// success when it ends well or is still running when the form stops waiting, as it does when
// it runs the viewer itself. A still-running opener that ends later adds no line.
TEST_F(StatisticsForm, OpenShowsOneLineThatSaysHowTheOpenerEnded) {
    std::filesystem::create_directories("bin");
    const std::string hold = installation.Path("hold");
    // The named pipe gives the third opener something to block on until the test closes its end.
    ASSERT_EQ(::mkfifo(hold.c_str(), 0600), 0);
    // Open for reading and writing, the pipe does not wait for a reader; the opener that reads
    // it ends when it is closed, at the latest with this test.
    const int holding = ::open(hold.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holding, 0);
    WriteBytes("Statistics/made.xls", "workbook");
    const std::string workbook = installation.Path("Statistics/made.xls");
    struct Case {
        const char* name;
        std::string ending;
        std::string line;
    };
    // Exit 0 gives success, and exit 3 gives a failure line with the exit code; the third opener
    // blocks reading the pipe, so it is still running when the form stops waiting, which also
    // counts as success.
    const Case cases[] = {
        {"an application took the workbook", "exit 0", "SUCCESS - Open Target File."},
        {"no application could take it", "exit 3",
         "FAIL - Open Target File - " + workbook +
             ", no program could open it (xdg-open ended with 3)"},
        {"the opener runs the viewer itself", "read line < '" + hold + "'; exit 4",
         "SUCCESS - Open Target File."},
    };
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", installation.Path("bin").c_str(), 1);
    form.SetItemText(C::IDC_OUTPUT_NAME, "made.xls");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("asked");
        WriteBytes("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" +
                                       installation.Path("asked") + "'\n" + c.ending + "\n");
        // owner_all makes the script executable for the test's user.
        std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
        const std::size_t before = Lines().size();
        form.Item(C::IDC_OPEN).Click();
        // Each click adds exactly one line, however the opener ends.
        EXPECT_EQ(Lines().size(), before + 1);
        EXPECT_EQ(Lines().back(), c.line);
        EXPECT_TRUE(WaitUntil([&] { return ReadBytes("asked") == workbook; }));
    }
    ::setenv("PATH", path.c_str(), 1);
    const std::size_t shown = Lines().size();
    ::close(holding);
    // With WNOHANG and WNOWAIT, waitid returns 0 while any child exists, even one that has ended
    // but was not collected; it fails with ECHILD only once no child is left, which means the last
    // opener has ended and been collected.
    EXPECT_TRUE(WaitUntil([] {
        siginfo_t info{};
        return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
    })) << "the opener that ran on ends with its pipe";
    ui::ProcessEvents();
    // The late end of the last opener must not add a line, even after pending events are handled.
    EXPECT_EQ(Lines().size(), shown);
}

TEST_F(StatisticsForm, TheOutputNameFollowsTheBoundaryDateAndPresentTimeSetsOnlyTheCheck) {
    // The output name follows the boundary date, not the check date.
    form.DateTime(C::IDC_CHECK_DATE).SetTime({2001, 2, 3});
    form.DateTime(C::IDC_BOUNDARY_DATE).SetTime({2009, 12, 31});
    EXPECT_EQ(form.GetItemText(C::IDC_OUTPUT_NAME),
              "Report_Manually/Torvane_Statistics_2009-12-31.xls");
    form.SetItemText(C::IDC_OUTPUT_NAME, "typed.xls");
    form.SetItemText(C::IDC_MINUTES_BEFORE, "45");
    // The present-time button sets only the check date to the current clock; the boundary date and
    // the typed texts stay as they were.
    form.Item(C::IDC_SET_PRESENT_TIME).Click();
    EXPECT_GT(form.DateTime(C::IDC_CHECK_DATE).GetTime().year, 2020);
    EXPECT_EQ(form.DateTime(C::IDC_BOUNDARY_DATE).GetTime().year, 2009);
    EXPECT_EQ(form.GetItemText(C::IDC_OUTPUT_NAME), "typed.xls") << "typed texts stay";
    EXPECT_EQ(form.GetItemText(C::IDC_MINUTES_BEFORE), "45");
}

TEST_F(StatisticsForm, OnlyDevelopersAndMastersCheckTheConnector) {
    // Relies on the levels being numbered from kDeveloper up to kEngineer; only levels numbered up
    // to kMaster enable the connector check.
    for (std::uint8_t level = OperatorLevel::kDeveloper; level <= OperatorLevel::kEngineer;
         ++level) {
        form.ApplyOperatorLevel(level);
        EXPECT_EQ(form.Item(C::IDC_CHECK_REAL_TIME_CONNECTOR).IsEnabled(),
                  level <= OperatorLevel::kMaster)
            << int(level);
        // The other three buttons stay enabled at every level.
        for (int id : {C::IDC_MAKE_STATISTICS, C::IDC_OPEN, C::IDC_SET_PRESENT_TIME})
            EXPECT_TRUE(form.Item(id).IsEnabled()) << int(level) << " " << id;
    }
}

}  // namespace
