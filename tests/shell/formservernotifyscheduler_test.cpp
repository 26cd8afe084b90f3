// The notice scheduler on the whole frame, with a schedule file, a stand-in world manager and
// clocks the test sets.
#include "shell/tools/formservernotifyscheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/progressctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "shell/serverops/noticeclock.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/localtime.h"
#include "tests/support/standinserver.h"

namespace {

using C = CFormServerNotifyScheduler;

// Tick and wall clock the form reads through NoticeClock once SetUp installs these functions; they
// change only when a test sets them.
std::uint32_t g_tick = 0;
std::time_t g_now = 0;
std::uint32_t FakeTick() { return g_tick; }
std::time_t FakeNow() { return g_now; }

// NOTIFY is defined with eight integers and two strings, OLD with seven integers; the rows are a
// checked Aurelia row, an unknown world, a world whose notice file is missing, an OLD record, and
// an AURELIA row whose first number is 0. The sixth number, 30, is the minute at which the runs in
// these tests start.
constexpr const char* kSchedule =
    "; When and where the notices go\n"
    "#DEFINE NOTIFY <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
    "<INTEGER> <STRING> <STRING> #ENDDEFINE\n"
    "#DEFINE OLD <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <STRING> "
    "<STRING> #ENDDEFINE\n"
    "NOTIFY 1, 1999, -1, -1, -1, 30, -1, -1, \"Aurelia\", \"Data\\ServerNotifyScheduler\\Aurelia.txt\"\n"
    "NOTIFY 1, 2026, -1, -1, -1, 30, -1, -1, \"Nowhere\", \"Data\\ServerNotifyScheduler\\Aurelia.txt\"\n"
    "NOTIFY 1, 2026, -1, -1, -1, 30, -1, -1, \"brisa\", \"Data\\ServerNotifyScheduler\\Missing.txt\"\n"
    "OLD 1, 2026, -1, -1, -1, 30, -1, \"Aurelia\", \"Data\\ServerNotifyScheduler\\Aurelia.txt\"\n"
    "NOTIFY 0, 2026, -1, -1, -1, 30, -1, -1, \"AURELIA\", \"Data\\ServerNotifyScheduler\\Aurelia.txt\"\n";
// "공지 one", an empty line and "two", in the game's code page.
constexpr const char* kNotice = "\xb0\xf8\xc1\xf6 one\r\n\r\ntwo\r\n";
// The path as the schedule spells it, which the list shows in its last column.
const std::string kNoticeFile = "Data\\ServerNotifyScheduler\\Aurelia.txt";

class Scheduler : public ShellFixture {
protected:
    // Overridden by SchedulerWithoutFile so SetUp runs with no schedule at all.
    virtual bool WithSchedule() const { return true; }

    void SetUp() override {
        if (WithSchedule()) {
            // Written relative to the installation as current directory, with forward slashes,
            // while the schedule names its files with backslashes.
            std::filesystem::create_directories("Data/ServerNotifyScheduler");
            WriteBytes(C::kSchedulePath, kSchedule);
            WriteBytes("Data/ServerNotifyScheduler/Aurelia.txt", kNotice);
        } else {
            // Removes any schedule folder so the form finds no file.
            std::filesystem::remove_all("Data/ServerNotifyScheduler");
        }
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        NoticeClock::SetTick(&FakeTick);
        NoticeClock::SetNow(&FakeNow);
        // One second before minute 30, so no row starts until a test moves the clock.
        g_now = LocalTime(2026, 12, 7, 12, 29, 59);
        ShellFixture::SetUp();
        form = ToolFormOf<CFormServerNotifyScheduler>(ToolKey::kNotifyScheduler);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        ShellFixture::TearDown();
        NoticeClock::SetTick(nullptr);
        NoticeClock::SetNow(nullptr);
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> lines;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List())) lines.push_back(row[0]);
        return lines;
    }
    // Counts the message lines equal to the given text exactly.
    long Count(const std::string& line) const {
        const std::vector<std::string> lines = Messages();
        return std::count(lines.begin(), lines.end(), line);
    }
    // Text of the status column, the second column of the schedule list.
    std::string Status(int row) const {
        return form->List(C::IDC_SCHEDULE_LIST).GetItemText(row, 1);
    }
    // Steps the form until the row has stopped; the tick stands still while a session waits
    // for its peer, so only the line delay is shortened.
    bool RunUntilStopped(int row) {
        // At most 2000 steps; the tick advances only while the status does not start with "Wait",
        // each step calls the timer handler directly and pumps for 5 ms, and the result is true
        // only when the row ends stopped rather than in an error state.
        for (int step = 0; step < 2000 && form->EntryStatus(row) == C::kRunning; ++step) {
            if (Status(row).rfind("Wait", 0) != 0) g_tick += 1000;
            form->OnTimer(C::kTimerId);
            ui::PumpingSleep(5);
        }
        return form->EntryStatus(row) == C::kStopped;
    }

    // Declared before installation, which is given its port.
    StandInServer worldManager{"worldmanager"};
    GameInstallation installation{"--world-manager-ports " + std::to_string(worldManager.Port())};
    CurrentDir in{installation.Dir()};
    C* form = nullptr;
};

// Reading the schedule reports one failure per bad record and then counts the four listed rows;
// the OLD record is reported at index 3 and left out of the list.
TEST_F(Scheduler, LoadsEveryRowAndMarksTheOnesThatCannotRun) {
    // The unknown world Nowhere gives two lines, the scripter failure and the info failure, while
    // lowercase "brisa" is found, so its only fault is the missing file.
    const std::vector<std::string> expected = {
        "FAIL - Get Nowhere Scripter list of the Target Server. Need check Scripter.",
        "FAIL - Notify server 'Nowhere' info not found, index=1",
        "FAIL - Notify message file 'Data\\ServerNotifyScheduler\\Missing.txt' error, index=2",
        "FAIL - Notify schedule record has not eight numbers and two texts, index=3",
        "SUCCESS - Notify scheduler read done. 4 schedule setted.",
    };
    const std::vector<std::string> messages = Messages();
    // The expected lines must appear one after another from the first of them on; other messages
    // may come before.
    auto first = std::find(messages.begin(), messages.end(), expected[0]);
    ASSERT_GE(messages.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())),
              expected);
    // One beep per failure line.
    EXPECT_EQ(driver.Beeps(), 4);

    ui::ReportList& list = form->List(C::IDC_SCHEDULE_LIST);
    using Row = std::vector<std::string>;
    // Names appear as written, each error row's status says why it cannot run, and the file column
    // keeps the schedule's spelling.
    EXPECT_EQ(ui::TestDriver::Rows(list),
              (std::vector<Row>{
                  {"Aurelia", "Stop", "1999", "-1", "-1", "-1", "30", "-1", "-1", kNoticeFile},
                  {"Nowhere", "Server Info Err", "2026", "-1", "-1", "-1", "30", "-1", "-1", kNoticeFile},
                  {"brisa", "Msg Err", "2026", "-1", "-1", "-1", "30", "-1", "-1",
                   "Data\\ServerNotifyScheduler\\Missing.txt"},
                  {"AURELIA", "Stop", "2026", "-1", "-1", "-1", "30", "-1", "-1", kNoticeFile}}));
    // Check states follow each row's first number.
    EXPECT_EQ(std::vector<bool>({list.GetItemCheck(0), list.GetItemCheck(1), list.GetItemCheck(2),
                                 list.GetItemCheck(3)}),
              std::vector<bool>({true, true, true, false}));
    EXPECT_EQ(std::vector<int>({form->EntryStatus(1), form->EntryStatus(2)}),
              std::vector<int>({C::kServerInfoError, C::kMessageFileError}));

    // Clicking a row shows its notice file in the message box as UTF-8 text, blank line included.
    list.ClickCell(0, 1);
    EXPECT_EQ(form->GetItemText(C::IDC_MESSAGE), "공지 one\r\n\r\ntwo\r\n");

    // Rows that cannot run do not start by hand either.
    const std::size_t linesBefore = Messages().size();
    list.ClearSelection();
    list.SetItemSelected(1, true);
    list.SetItemSelected(2, true);
    form->Item(C::IDC_MANUAL).Click();
    EXPECT_EQ(std::vector<int>({form->EntryStatus(1), form->EntryStatus(2)}),
              std::vector<int>({C::kServerInfoError, C::kMessageFileError}));
    EXPECT_EQ(Messages().size(), linesBefore);
}

// Minute 30 starts a checked row even when the timer first sees that minute at second 2, and only
// once within the minute.
TEST_F(Scheduler, StartsACheckedRowOnceInItsMinuteEvenWhenSecondZeroWasMissed) {
    const std::string start = "START - Server notify - Aurelia, " + kNoticeFile;
    const std::string stop = "STOP - Server notify - Aurelia, " + kNoticeFile;
    const std::string once = "ok 2,2,ff050800000d00 8,16,08b0f8c1f6206f6e6500 8,16,0374776f00";

    form->Item(C::IDC_AUTO).Click();
    EXPECT_EQ(Messages().back(), "ACTIVE AUTO NOTIFY SCHEDULER.");
    // The second bar shows the seconds of the current time, 59 at 12:29:59.
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(form->Progress(C::IDC_SECOND).GetPos(), 59);
    EXPECT_EQ(Count(start), 0);

    g_now = LocalTime(2026, 12, 7, 12, 30, 2);  // the tick at second 0 came late
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(Count(start), 1);
    EXPECT_EQ(form->EntryStatus(0), C::kRunning);
    EXPECT_EQ(form->EntryStatus(3), C::kStopped);  // unchecked
    // One second later in the same minute the row does not start again.
    g_now += 1;
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(Count(start), 1);
    // Runs the sending to its end, after which the STOP line appears once.
    ASSERT_TRUE(RunUntilStopped(0)) << Status(0);
    EXPECT_EQ(Status(0), "Stop");
    EXPECT_EQ(Count(stop), 1);
    // One run sends the handshake and one record per non-blank line of the notice file.
    EXPECT_TRUE(WaitUntil([&] { return worldManager.Control("received") == once; }))
        << worldManager.Control("received");

    for (int minute : {31, 59}) {  // other minutes start nothing, a finished row stays stopped
        g_now = LocalTime(2026, 12, 7, 12, minute, 0);
        form->OnTimer(C::kTimerId);
    }
    EXPECT_EQ(Count(start), 1);

    // Minute 30 of the next hour starts the row a second time.
    g_now = LocalTime(2026, 12, 7, 13, 30, 0);
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(Count(start), 2);
    // Unchecking a running row lets it finish but keeps it from its next start.
    form->List(C::IDC_SCHEDULE_LIST).SetItemCheck(0, false);
    ASSERT_TRUE(RunUntilStopped(0)) << Status(0);
    g_now = LocalTime(2026, 12, 7, 14, 30, 0);
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(Count(start), 2);
    // The second run's records follow the first; substr(2) drops the leading "ok", which appears
    // once for all received records.
    EXPECT_TRUE(WaitUntil([&] {
        return worldManager.Control("received") == once + once.substr(2);
    })) << worldManager.Control("received");

    // Switching automatic mode off logs the change, and the next timer call sets the second bar to
    // 0.
    form->Item(C::IDC_AUTO).Click();
    EXPECT_EQ(Messages().back(), "INACTIVE AUTO NOTIFY SCHEDULER.");
    form->OnTimer(C::kTimerId);
    EXPECT_EQ(form->Progress(C::IDC_SECOND).GetPos(), 0);
}

// Selected rows start and stop by hand, even the unchecked row 3, and a second click stops the run
// at once with a STOP line.
TEST_F(Scheduler, StartsAndStopsSelectedRowsByHand) {
    ui::ReportList& list = form->List(C::IDC_SCHEDULE_LIST);
    list.SetItemSelected(3, true);
    form->Item(C::IDC_MANUAL).Click();
    EXPECT_EQ(Messages().back(), "START - Server notify - AURELIA, " + kNoticeFile);
    EXPECT_EQ(form->EntryStatus(3), C::kRunning);
    form->Item(C::IDC_MANUAL).Click();
    EXPECT_EQ(Messages().back(), "STOP - Server notify - AURELIA, " + kNoticeFile);
    EXPECT_EQ(form->EntryStatus(3), C::kStopped);
    EXPECT_EQ(Status(3), "Stop");

    // A run that fails says why before the row shows "Stop" again.
    ASSERT_EQ(worldManager.Control("mode 2 1 drop"), "ok");
    form->Item(C::IDC_MANUAL).Click();
    // Up to 20 seconds of tick, one timer call per second, until the row leaves the running state.
    for (int second = 0; second < 20 && form->EntryStatus(3) == C::kRunning; ++second) {
        g_tick += 1000;
        form->OnTimer(C::kTimerId);
        ui::PumpingSleep(5);
    }
    const std::vector<std::string> messages = Messages();
    ASSERT_GE(messages.size(), 2u);
    // The failure line with its reason comes right before the STOP line.
    EXPECT_EQ(messages[messages.size() - 2],
              "FAIL - Server notify - AURELIA, " + kNoticeFile + ": ERROR - Overtime.");
    EXPECT_EQ(messages.back(), "STOP - Server notify - AURELIA, " + kNoticeFile);
    EXPECT_EQ(Status(3), "Stop");
}

TEST_F(Scheduler, SaysWhenNoProgramOpensTheFileOrItsFolder) {
    // An xdg-open of the test's making that finds no application, as on a machine without a
    // desktop.
    std::filesystem::create_directories("bin");
    // The script does nothing but exit with status 3.
    WriteBytes("bin/xdg-open", "#!/bin/sh\nexit 3\n");
    // Makes the script executable for its owner.
    std::filesystem::permissions("bin/xdg-open", std::filesystem::perms::owner_all);
    // Saves PATH and points it at the installation's bin alone, so this script is the xdg-open the
    // form finds.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (installation.Dir() + "/bin").c_str(), 1);
    // Edit File opens the schedule by its relative path, Open Folder by the full installation
    // path; PATH is restored right after both clicks.
    form->Item(C::IDC_EDIT_FILE).Click();
    form->Item(C::IDC_OPEN_FOLDER).Click();
    ::setenv("PATH", path.c_str(), 1);
    const std::string ending = ", no program could open it (xdg-open ended with 3)";
    // Waits because the failure lines may arrive after the clicks return; each must appear exactly
    // once, ending with the exit status.
    EXPECT_TRUE(ui::PumpingWait(
        [&] {
            return Count("FAIL - Open scheduler file: " + std::string(C::kSchedulePath) + ending) ==
                   1;
        },
        10000));
    EXPECT_TRUE(ui::PumpingWait(
        [&] {
            return Count("FAIL - Open scheduler file: " + installation.Dir() + "/" +
                         C::kSchedulePath + ending) == 1;
        },
        10000));
}

class SchedulerWithoutFile : public Scheduler {
protected:
    bool WithSchedule() const override { return false; }
};

// Without the file the read failure is logged, the list stays empty, and both buttons report the
// system error, Edit File with the relative path and Open Folder with the full one.
TEST_F(SchedulerWithoutFile, SaysTheFileCannotBeReadOpenedOrExplored) {
    EXPECT_NE(Count("FAILED - Notify scheduler read failed(" + std::string(C::kSchedulePath) + ")"), 0);
    EXPECT_EQ(form->List(C::IDC_SCHEDULE_LIST).GetItemCount(), 0);
    form->Item(C::IDC_EDIT_FILE).Click();
    EXPECT_EQ(Messages().back(), "FAIL - Open scheduler file: " + std::string(C::kSchedulePath) +
                                     ", Error=No such file or directory");
    form->Item(C::IDC_OPEN_FOLDER).Click();
    EXPECT_EQ(Messages().back(), "FAIL - Open scheduler file: " + installation.Dir() + "/" +
                                     C::kSchedulePath + ", Error=No such file or directory");
}

}  // namespace
