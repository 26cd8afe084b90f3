// The server monitor against stand-in game servers on loopback: the handshake, the polling by
// server kind, the error states, the alarm and the error mail, on a clock the test moves.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/folders.h"
#include "platform/ui/control.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "shell/tools/formmonitor.h"
#include "shell/tools/maildlg.h"
#include "tests/shell/mailpeers.h"
#include "tests/shell/serverstatusfixture.h"
#include "tests/support/standinsound.h"

namespace {

std::atomic<std::uint32_t> g_now{1'000'000};
std::uint32_t TestNow() { return g_now.load(); }

using M = CFormMonitor;

// The monitor's own script: a world manager and a zone server on stand-ins, a login server
// that refuses connections and a server of type -1.
class MonitorTest : public ShellFixture {
protected:
    enum Row { kWorldManager = 0, kZone = 1, kLogin = 2, kSpare = 3 };

    MonitorTest() {
        auto server = [](int type, const char* name, int port) {
            return "SERVER " + std::to_string(type) + ", \"" + name + "\", \"Service\", \"127.0.0.1\", " +
                   std::to_string(port) + ", 1, 0\n";
        };
        dir.Write("Data/ServerInfo/ServerInfoList.kxf",
                  ScrambledScript("#DEFINE SCRIPT <STRING> #ENDDEFINE\n"
                                  "SCRIPT \"Data\\ServerInfo\\Watch\"\n"
                                  "SCRIPT \"Data\\ServerInfo\\Missing\"\n"));
        dir.Write("Data/ServerInfo/Watch.kxf",
                  ScrambledScript("#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> "
                                  "<INTEGER> <INTEGER> #ENDDEFINE\n"
                                  "#DEFINE WORLD <INTEGER> <INTEGER> <INTEGER> <STRING> <STRING> "
                                  "#ENDDEFINE\n"
                                  "WORLD 1, 1, 1, \"Aurelia\", \"The first world\"\n" +
                                  server(4, "WorldManager", worldManager.Port()) +
                                  server(7, "Zone1-0", zone.Port()) +
                                  server(0, "Login", refusedPort) + server(-1, "Spare", refusedPort)));
        dir.Write("Data/Text_Msg_Eng.txt", "0 = \"Server info loaded - %s\"\n");
        CFormMonitor::SetClock(TestNow);
    }
    ~MonitorTest() override { CFormMonitor::SetClock(nullptr); }

    void SetUp() override {
        ShellFixture::SetUp();
        form = ToolFormOf<CFormMonitor>(ToolKey::kMonitor);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(List().GetItemCount(), 4);
        form->SetItemText(M::IDC_INTERVAL, "1");
    }

    ui::ReportList& List() const { return form->List(M::IDC_SERVER_LIST); }
    std::string Cell(int row, int column) const { return List().GetItemText(row, column); }
    void Click(int id) const { form->Item(id).Click(); }
    void Watch(std::initializer_list<int> rows) const {
        for (int row = 0; row < List().GetItemCount(); ++row) List().SetItemCheck(row, false);
        for (int row : rows) List().SetItemCheck(row, true);
    }
    // Moves the monitor's clock past one polling interval.
    static void NextInterval() { g_now += 1001; }
    bool UntilCell(int row, int column, const std::string& text) const {
        return ui::PumpingWait([&] { return Cell(row, column) == text; }, 10000);
    }
    // Serves the timer for a while, so that every session has ticked a few times.
    static void SomeTicks() { ui::PumpingSleep(5 * M::kTimerPeriodMs); }
    int LinesOf(const std::string& text) const {
        int count = 0;
        for (const auto& row : ui::TestDriver::Rows(frame->MsgView().List())) count += row[0] == text;
        return count;
    }
    // Mail on, with the settings dialog answered and the route to the test's mail peers
    // beside the console.
    void EnableMail(const std::string& receivers) {
        peers.WriteRouteFile(MailRouteFile::kName);
        driver.AnswerDialog<CMailDlg>([&](CMailDlg& dialog) {
            dialog.SetItemText(CMailDlg::IDC_SENDER_ADDRESS, "monitor@kvx.test");
            dialog.SetItemText(CMailDlg::IDC_RECEIVERS, receivers);
            dialog.Item(1).Click();
            return 0;
        });
        Click(M::IDC_SEND_MAIL);
    }
    // Waits until the rows' sessions wait for nothing more from their servers, then moves the
    // clock past the interval, so that an answer is never late because of the test's pace.
    void Advance(std::initializer_list<int> rows) const {
        const bool settled = ui::PumpingWait(
            [&] {
                for (int row : rows)
                    if (Cell(row, 2).rfind("Wait ", 0) == 0) return false;
                return true;
            },
            10000);
        EXPECT_TRUE(settled) << "still waiting: " << Cell(kWorldManager, 2) << " / " << Cell(kZone, 2);
        NextInterval();
    }
    // Starts and makes the handshake of the rows' sessions; their first request goes next.
    void Handshake(std::initializer_list<int> rows) {
        Click(M::IDC_START_STOP);
        for (const char* answer : {"OK - Recieve S2SCONNECTION_RDY.", "OK - Receive S2SCONNECTION_ACK."}) {
            for (int row : rows) EXPECT_TRUE(UntilCell(row, 2, answer)) << Cell(row, 2);
            NextInterval();
        }
    }

    // Watches the world manager and the zone, which stops answering heartbeats after the
    // handshake; the zone's heartbeat is overdue when this returns.
    void ZoneStopsAnswering() {
        Watch({kWorldManager, kZone});
        Handshake({kWorldManager, kZone});
        zone.Control("mode 2 4 drop");
        Advance({kWorldManager, kZone});
        ASSERT_TRUE(UntilCell(kZone, 2, "Wait HEARTBEAT_ACK."));
        Advance({kWorldManager});
    }

    StandInServer worldManager{"worldmanager"};
    StandInServer zone;
    const int refusedPort = UnusedPort();
    TempDir dir;
    CurrentDir in{dir.Dir()};
    MailPeers peers{dir.Path("inbox")};
    // Every alarm sounds on a stand-in device. The program folder of the tests has no alarm
    // file, and Qt keeps a sound file that failed to load in a cache of the process, where the
    // sound of the same file that a later test's monitor makes would never end loading.
    StandInSound sound;
    CFormMonitor* form = nullptr;
};

TEST_F(MonitorTest, ListsTheScriptsServersCheckedAndTogglesTheChecks) {
    auto checks = [&] {
        std::vector<bool> checked;
        for (int row = 0; row < List().GetItemCount(); ++row) checked.push_back(List().GetItemCheck(row));
        return checked;
    };
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Cell(kZone, 0), "Zone1-0");
    EXPECT_EQ(form->GetItemText(M::IDC_CHECK_ALL), "Uncheck");
    Click(M::IDC_CHECK_ALL);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(form->GetItemText(M::IDC_CHECK_ALL), "Check");
    Click(M::IDC_CHECK_ALL);
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true, false}));
    // The server status form loads the same first script for the application.
    const std::string loaded = "Server info loaded - Data\\ServerInfo\\Watch";
    const int loads = LinesOf(loaded);
    Click(M::IDC_CHECK_ALL);
    form->Combo(M::IDC_SCRIPT_LIST).Choose(0);
    EXPECT_EQ(LinesOf(loaded), loads + 1);
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(form->GetItemText(M::IDC_CHECK_ALL), "Uncheck");

    form->Combo(M::IDC_SCRIPT_LIST).Choose(1);
    EXPECT_EQ(LinesOf("ERROR - Script Read Fail !!!>"), 1);
    EXPECT_EQ(List().GetItemCount(), 4);
}

TEST_F(MonitorTest, PollsZonesWithHeartbeatsAndOthersWithBriefsAndCountsTheBriefs) {
    Watch({kWorldManager, kZone, kSpare});
    Handshake({kWorldManager, kZone});
    for (int request = 1; request <= 3; ++request) {
        ASSERT_TRUE(UntilCell(kWorldManager, 1, std::to_string(request))) << Cell(kWorldManager, 2);
        Advance({kWorldManager, kZone});
    }
    EXPECT_EQ(Cell(kWorldManager, 2), "5 connections, WORLDMANAGER(Z=1,C=3), ZONE(Z=0,C=2)");
    EXPECT_TRUE(UntilCell(kZone, 2, "OK - Receive HEARTBEAT_ACK."));
    EXPECT_EQ(Cell(kZone, 1), "0");
    EXPECT_EQ(worldManager.Control("received").substr(0, 22), "ok 2,2,00050800000d00 ");
    EXPECT_NE(worldManager.Control("received").find("10,7,00 10,7,00"), std::string::npos);
    const std::string zoneReceived = zone.Control("received");
    EXPECT_EQ(zoneReceived.substr(0, 22), "ok 2,2,01060800000e00 ");
    EXPECT_EQ(zoneReceived.find("10,7"), std::string::npos);
    // Unchecked rows and rows of type -1 get no session.
    EXPECT_EQ(Cell(kLogin, 2), "");
    EXPECT_EQ(Cell(kSpare, 2), "");
    for (int id : {M::IDC_SCRIPT_LIST, M::IDC_CHECK_ALL, M::IDC_INTERVAL, M::IDC_INTERVAL_SPIN})
        EXPECT_FALSE(form->Item(id).IsEnabled()) << id;

    Advance({kWorldManager, kZone});
    Click(M::IDC_START_STOP);
    EXPECT_EQ(form->GetItemText(M::IDC_START_STOP), "Start");
    EXPECT_TRUE(form->Item(M::IDC_CHECK_ALL).IsEnabled());
    NextInterval();
    SomeTicks();
    EXPECT_EQ(Cell(kZone, 2), "OK - Receive HEARTBEAT_ACK.");  // stopping keeps the texts
}

TEST_F(MonitorTest, AServerThatStopsAnsweringAlarmsAndMailsOncePer600Seconds) {
    EnableMail("duty@kvx.test");
    ZoneStopsAnswering();
    ASSERT_TRUE(UntilCell(kZone, 2, "ERROR - Overtime."));
    SomeTicks();
    EXPECT_EQ(LinesOf(M::kAlarmLine), 1);  // on every tick, but once per 3 s of the clock
    g_now += M::kAlarmPauseMs;
    SomeTicks();
    EXPECT_EQ(LinesOf(M::kAlarmLine), 2);
    // The other server goes on.
    const std::string count = Cell(kWorldManager, 1);
    Advance({kWorldManager});
    EXPECT_TRUE(ui::PumpingWait([&] { return Cell(kWorldManager, 1) != count; }, 10000))
        << Cell(kWorldManager, 2);

    // Errors that follow within 600 s are shown but not mailed.
    zone.Control("packet 2 3 000700");
    ASSERT_TRUE(UntilCell(kZone, 2, "ERROR - S2SCONNECTION_ACK Error=7"));
    g_now += CMonitorSession::kMailPauseMs + 1;
    zone.Control("packet 2 3 000800");
    ASSERT_TRUE(UntilCell(kZone, 2, "ERROR - S2SCONNECTION_ACK Error=8"));
    zone.Control("send 010000");
    ASSERT_TRUE(UntilCell(kZone, 2, "Packet ERROR!")) << Cell(kZone, 2) << " / " << Cell(kWorldManager, 2);
    EXPECT_EQ(LinesOf("ERROR - Invalid packet header, claimed total size 2, allowed 3 to 8192 from "
                      "127.0.0.1:" +
                      std::to_string(zone.Port()) + ", the connection ends"),
              1);

    form->Mailer().WaitUntilSent();
    ASSERT_EQ(peers.ReceivedCount(), 2);
    EXPECT_EQ(peers.Received(1, "rcpt_to"), "duty@kvx.test");
    EXPECT_EQ(peers.Received(1, "text").rfind("Zone1-0: ERROR - Overtime.   [", 0), 0u);
    EXPECT_EQ(peers.Received(2, "text").rfind("Zone1-0: ERROR - S2SCONNECTION_ACK Error=8   [", 0), 0u);
    EXPECT_EQ(LinesOf(M::kAlarmLine), 3);
}

TEST_F(MonitorTest, TheAlarmHoldsEverySessionUntilItsSoundHasPlayed) {
    int alarmsDuringTheFirstSound = -1;
    std::string briefDuringTheFirstSound;
    sound.whilePlaying = [&] {
        if (sound.played.size() > 1) return;
        // A second alarm and the world manager's next request fall due, and neither comes.
        const std::string brief = Cell(kWorldManager, 1);
        g_now += M::kAlarmPauseMs + 1001;
        SomeTicks();
        alarmsDuringTheFirstSound = LinesOf(M::kAlarmLine);
        briefDuringTheFirstSound = Cell(kWorldManager, 1) == brief ? "unchanged" : "changed";
    };
    ZoneStopsAnswering();
    ASSERT_TRUE(ui::PumpingWait([&] { return !sound.played.empty(); }, 10000));
    EXPECT_EQ(alarmsDuringTheFirstSound, 1);
    EXPECT_EQ(briefDuringTheFirstSound, "unchanged");
    EXPECT_EQ(sound.played[0], platform::ProgramFolder() + M::kAlarmSound);
    // Once it has played the monitor goes on, with the alarm that fell due.
    EXPECT_TRUE(ui::PumpingWait([&] { return LinesOf(M::kAlarmLine) == 2; }, 10000));
}

TEST_F(MonitorTest, RefusedAndClosedConnectionsEndInTheirErrors) {
    Watch({kWorldManager, kLogin});
    Handshake({kWorldManager});
    EXPECT_TRUE(UntilCell(kLogin, 2, "ERROR - Can't connect!(127.0.0.1:" + std::to_string(refusedPort) + ")"));
    ASSERT_TRUE(UntilCell(kWorldManager, 1, "1"));
    worldManager.Control("close");
    SomeTicks();  // the client finds the connection closed
    Advance({kWorldManager});
    EXPECT_TRUE(UntilCell(kWorldManager, 2, "ERROR - CONNECT_BRIF_REQ Send!"));
    // Two failing sessions share one alarm.
    SomeTicks();
    const int alarms = LinesOf(M::kAlarmLine);
    EXPECT_GE(alarms, 1);
    g_now += M::kAlarmPauseMs;
    SomeTicks();
    EXPECT_EQ(LinesOf(M::kAlarmLine), alarms + 1);
    EXPECT_EQ(peers.ReceivedCount(), 0);  // mail is off
}

TEST_F(MonitorTest, ServerThatNeverGreetsOrClosesWithAnAnswerDueRunsOverTime) {
    zone.Control("mode 2 1 drop");
    Watch({kWorldManager, kZone});
    Click(M::IDC_START_STOP);
    ASSERT_TRUE(UntilCell(kZone, 2, "Wait S2SCONNECTION_RDY."));
    ASSERT_TRUE(UntilCell(kWorldManager, 2, "OK - Recieve S2SCONNECTION_RDY."));
    worldManager.Control("mode 2 2 drop");
    Advance({kWorldManager});
    ASSERT_TRUE(UntilCell(kWorldManager, 2, "Wait S2SCONNECTION_ACK."));
    worldManager.Control("close");
    SomeTicks();
    NextInterval();
    EXPECT_TRUE(UntilCell(kZone, 2, "ERROR - Overtime."));
    EXPECT_TRUE(UntilCell(kWorldManager, 2, "ERROR - Overtime."));
}

TEST_F(MonitorTest, MailWithoutAUsableRouteSaysItGoesNowhere) {
    struct Case {
        const char* name;
        std::string file;  // empty: none
        std::string line;
    };
    const Case cases[] = {
        {"no settings file", "", "WARNING - Error mail goes nowhere: there is no MailRoute.ini."},
        {"a line without its '='", "Domain = kvx.test\nPassword mail pass 7\n",
         "WARNING - Error mail goes nowhere: MailRoute.ini: line 2: not \"Setting = value\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(MailRouteFile::kName);
        if (!c.file.empty()) WriteBytes(MailRouteFile::kName, c.file);
        driver.AnswerDialog<CMailDlg>([](CMailDlg& dialog) {
            dialog.Item(1).Click();
            return 0;
        });
        form->Item(M::IDC_SEND_MAIL).SetCheck(0);
        Click(M::IDC_SEND_MAIL);
        EXPECT_TRUE(form->MailEnabled());
        EXPECT_EQ(LinesOf(c.line), 1);
        EXPECT_EQ(form->Mailer().Send("Zone1-0: ERROR - Overtime." + std::string(c.name)), true);
    }
    form->Mailer().WaitUntilSent();
    EXPECT_EQ(peers.ReceivedCount(), 0);
}

TEST_F(MonitorTest, ServerRecordsThatNameNoServerAreNotDialled) {
    const int port = worldManager.Port();
    struct Case {
        const char* name;
        std::string host;
        int port;
        std::string line;
    };
    const Case cases[] = {
        {"Named", "worldmanager.test", port,
         "ERROR - Server record 'Named': host 'worldmanager.test' is not an IPv4 address, it is "
         "not dialled."},
        {"Unspecified", "0.0.0.0", port,
         "ERROR - Server record 'Unspecified': host '0.0.0.0' is not an IPv4 address, it is not "
         "dialled."},
        {"Wrapped", "127.0.0.1", port + 65536,
         "ERROR - Server record 'Wrapped': port " + std::to_string(port + 65536) +
             " is outside 1 to 65535, it is not dialled."},
        {"Negative", "127.0.0.1", -1,
         "ERROR - Server record 'Negative': port -1 is outside 1 to 65535, it is not dialled."},
    };
    std::string script =
        "#DEFINE SERVER <INTEGER> <STRING> <STRING> <STRING> <INTEGER> <INTEGER> <INTEGER> "
        "#ENDDEFINE\n";
    for (const Case& c : cases)
        script += "SERVER 4, \"" + std::string(c.name) + "\", \"Service\", \"" + c.host + "\", " +
                  std::to_string(c.port) + ", 1, 0\n";
    dir.Write("Data/ServerInfo/Watch.kxf", ScrambledScript(script));
    form->LoadList();
    ASSERT_EQ(List().GetItemCount(), 4);
    Click(M::IDC_START_STOP);
    for (int row = 0; row < 4; ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(UntilCell(
            row, 2, "ERROR - Can't connect!(" + c.host + ":" + std::to_string(c.port) + ")"));
        EXPECT_EQ(LinesOf(c.line), 1);
    }
    EXPECT_EQ(worldManager.Stat("connections"), 0) << "no record reached the stand-in";
}

TEST_F(MonitorTest, CancellingTheMailSettingsTurnsMailOff) {
    driver.AnswerDialog<CMailDlg>([](CMailDlg&) { return 2; });
    Click(M::IDC_SEND_MAIL);
    EXPECT_EQ(form->Item(M::IDC_SEND_MAIL).GetCheck(), 0);
    EXPECT_FALSE(form->MailEnabled());
    EnableMail("a@kvx.test;b@kvx.test");
    EXPECT_TRUE(form->MailEnabled());
    EXPECT_EQ(form->Mailer().Settings().receivers, "a@kvx.test;b@kvx.test");
}

}  // namespace
