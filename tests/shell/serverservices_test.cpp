// The server status form checking, starting and stopping services on a stand-in remote
// service manager, with the share logon, the state texts, log lines and action records.
#include <gtest/gtest.h>
#include <unistd.h>

#include "foundation/db/dbobject.h"
#include "foundation/servicecontrol.h"
#include "platform/svc/remoteservice.h"
#include "tests/shell/serverstatusfixture.h"
#include "tests/support/serverinfoscript.h"
#include "tests/support/servicemanagerpeer.h"

namespace {

using C = CFormServerStatus;

// State 1 shows as STOPPED and 4 as RUNNING. TorvaneZone10 stays at START_PENDING once started. No
// TorvaneWM2 exists, so acting on it fails with 1060, the Windows code for a missing service.
constexpr const char* kServices = R"({"TorvaneWM1": {"state": 1}, "TorvaneLogin": {"state": 4},)"
                                  R"( "TorvaneZone10": {"state": 1, "pending": -1}})";

// An operator address no other test process uses, which the test's records carry.
std::string UniqueAddress() {
    // The process id keeps addresses apart across test processes, and the counter keeps them apart
    // across tests in one process.
    static int next = 0;
    return "sv" + std::to_string(::getpid()) + "." + std::to_string(++next);
}

// The operator database's records of the address: "<type code> <text> [<target>]", oldest first.
std::vector<std::string> ActionRecords(const std::string& address) {
    std::vector<std::string> records;
    // Opens its own connection to the sandbox operator database. A failed connect only fails the
    // expectation, and the query is still tried.
    COPDB db;
    EXPECT_EQ(db.Connect(ServerInfoScript::SandboxOperatorConnection().c_str(), ""),
              CDBObject::kConnected);
    // The address is formatted into the query text. A failed query returns an empty list, which
    // the caller's comparison then reports.
    if (!db.Execute("SELECT nType, sText, IFNULL(sTarget, '') FROM tOPLog WHERE sOPIP = '%s' "
                    "ORDER BY nLogNo",
                    address.c_str()))
        return records;
    while (db.Fetch()) {
        std::string type, text, target;
        db.GetString(type);
        db.GetString(text);
        db.GetString(target);
        // Each record is flattened to "type text [target]", with an empty target written as "[]".
        records.push_back(type + " " + text + " [" + target + "]");
    }
    db.CloseCursor();
    return records;
}

class ServerServices : public ServerStatusFixture {
protected:
    // The fixture takes the account's host and script password, while the peer takes the password
    // it accepts. The defaults make all of them agree.
    explicit ServerServices(const std::string& accountHost = "127.0.0.1",
                            const std::string& password = kHostPassword,
                            const std::string& hostsPassword = kHostPassword)
        : ServerStatusFixture(accountHost, password), peer{kHostUser, hostsPassword, kServices} {
        // Points remote service calls at this test's peer and drops logons kept from earlier
        // tests, so each test logs on to the host afresh.
        platform::RemoteService::SetPort(peer.port());
        platform::RemoteService::ForgetLogons();
    }

    void SetUp() override {
        ServerStatusFixture::SetUp();
        // Stamps this test's unique address on every action record it causes.
        theApp.m_Operator.address = address;
        // Clearing the view makes line counts cover only this test's output.
        frame->MsgView().Clear();
    }
    void TearDown() override {
        theApp.m_Operator.address.clear();
        ServerStatusFixture::TearDown();
    }
    std::vector<std::string> ActionRecords() const { return ::ActionRecords(address); }

    // The message lines that end with text.
    std::vector<std::string> LinesEndingWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : Messages())
            if (line.size() >= text.size() &&
                line.compare(line.size() - text.size(), text.size(), text) == 0)
                found.push_back(line);
        return found;
    }
    // Service states come from polling the peer, so the default wait is a full minute.
    bool UntilLineEndingWith(const std::string& text, int timeoutMs = 60000) const {
        return Until([&] { return !LinesEndingWith(text).empty(); }, timeoutMs);
    }

    ServiceManagerPeer peer;
    const std::string address = UniqueAddress();
};

TEST_F(ServerServices, CheckShowsEachStateOrTheErrorAndRecordsEachRow) {
    Select({kWorldManager1, kLogin, kWorldManager2, kSpare});
    Click(C::IDC_CHECK);
    EXPECT_TRUE(UntilCell(kWorldManager1, 1, "STOPPED"));
    EXPECT_TRUE(UntilCell(kLogin, 1, "RUNNING"));
    EXPECT_TRUE(UntilCell(kWorldManager2, 1, "-"));
    EXPECT_TRUE(UntilLineEndingWith("STOPPED - WorldManager1"));
    EXPECT_TRUE(UntilLineEndingWith("RUNNING - Login"));
    EXPECT_TRUE(
        UntilLineEndingWith("ERROR(1060) - WorldManager2 " + CServiceControl::ErrorText(1060)));
    // The spare row is skipped and its cell stays empty, though it is still recorded.
    EXPECT_EQ(Cell(kSpare, 1), "");
    // All servers share one host: one logon.
    EXPECT_EQ(LinesEndingWith("Connected Net Account - GameHost(127.0.0.1)").size(), 1u);
    // The second check reuses the logon from the first, so only one "Connected" line appears.
    form->Item(C::IDC_CHECK).Click();
    EXPECT_TRUE(Until([&] { return LinesEndingWith("RUNNING - Login").size() == 2; }));
    EXPECT_EQ(LinesEndingWith("Connected Net Account - GameHost(127.0.0.1)").size(), 1u);
    // The type -1 row is skipped, and recorded as every selected row is.
    const std::vector<std::string> once = {"25862 Check WorldManager1 []", "25862 Check Login []",
                                           "25862 Check WorldManager2 []", "25862 Check Spare []"};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // Every click records each selected row, so two clicks give the four records twice, in
    // selection order.
    EXPECT_EQ(ActionRecords(), twice);
}

TEST_F(ServerServices, StartWaitsForRunningAndGivesUpOnAServiceThatStaysPending) {
    Select({kWorldManager1, kLogin, kZone, kWorldManager2, kSpare});
    Click(C::IDC_START);
    EXPECT_TRUE(UntilLineEndingWith("RUNNING TorvaneWM1"));
    EXPECT_TRUE(UntilLineEndingWith("RUNNING TorvaneLogin"));
    // WM2 has no service on the host, so its line carries error 1060 and its cell shows "-".
    EXPECT_TRUE(UntilLineEndingWith(")-" + CServiceControl::ErrorText(1060) + " TorvaneWM2"));
    EXPECT_EQ(Cell(kWorldManager1, 1), "RUNNING");
    // Starting moved WM1 on the peer from state 1 to 4.
    EXPECT_EQ(peer.StateOf("TorvaneWM1"), 4);
    EXPECT_EQ(Cell(kWorldManager2, 1), "-");
    // Still starting after every round of polling: each round asks the host once, so this
    // takes as long as 200 queries do.
    EXPECT_TRUE(UntilLineEndingWith("START_PENDING TorvaneZone10", 300000));
    EXPECT_EQ(Cell(kZone, 1), "START_PENDING");
    EXPECT_EQ(Cell(kSpare, 1), "");
    // One Start record per selected row, in selection order, with the spare row included.
    EXPECT_EQ(ActionRecords(),
              (std::vector<std::string>{"25863 Start WorldManager1 []", "25863 Start Login []",
                                        "25863 Start Zone1-0 []", "25863 Start WorldManager2 []",
                                        "25863 Start Spare []"}));
}

TEST_F(ServerServices, AnUploadScriptDrivesTheServicesOfItsServers) {
    // The script stops Login, starts WorldManager1 and names an unknown server, yet the upload
    // still ends with error 0.
    dir.Write("Data/Updator/Zone.txt",
              "#DEFINE SERVICE_STOP <STRING> #ENDDEFINE\n"
              "#DEFINE SERVICE_START <STRING> #ENDDEFINE\n"
              "SERVICE_STOP \"Login\"\n"
              "SERVICE_START \"WorldManager1\"\n"
              "SERVICE_START \"NoSuchServer\"\n");
    Click(C::IDC_UPLOAD);
    EXPECT_TRUE(UntilLineEndingWith("------- End Upload Error = 0, Total Retry = 0 ---------------"));
    EXPECT_EQ(peer.StateOf("TorvaneLogin"), 1);
    EXPECT_EQ(peer.StateOf("TorvaneWM1"), 4);
    EXPECT_EQ(Cell(kLogin, 1), "STOPPED");
    EXPECT_EQ(Cell(kWorldManager1, 1), "RUNNING");
}

TEST_F(ServerServices, AllButtonsActOnEveryServerWithOneRecord) {
    // Stop All acts on every server with no selection needed.
    Click(C::IDC_STOP_ALL);
    EXPECT_TRUE(UntilLineEndingWith("STOPPED TorvaneLogin"));
    EXPECT_TRUE(UntilLineEndingWith("STOPPED TorvaneWM1"));
    EXPECT_EQ(peer.StateOf("TorvaneLogin"), 1);
    Click(C::IDC_CHECK_ALL);
    EXPECT_TRUE(
        HasMessage("< Check all server "
                   ">--------------------------------------------------------------------"));
    EXPECT_TRUE(UntilCell(kLogin, 1, "STOPPED"));
    EXPECT_TRUE(UntilLineEndingWith("STOPPED - Login"));
    EXPECT_EQ(Cell(kSpare, 1), "");
    // Each all-button leaves one record for the whole action rather than one per server.
    EXPECT_EQ(ActionRecords(),
              (std::vector<std::string>{"25861 Stop All Server []", "25859 Check All Server []"}));
}

TEST_F(ServerServices, TheChosenScriptIsTheRecordsTarget) {
    // Choosing script 0 makes its path the target field of the record.
    form->Combo(C::IDC_SCRIPT_LIST).Choose(0);
    Select({kLogin});
    Click(C::IDC_CHECK);
    EXPECT_TRUE(UntilLineEndingWith("RUNNING - Login"));
    EXPECT_EQ(ActionRecords(),
              std::vector<std::string>{"25862 Check Login [Data\\ServerInfo\\Status]"});
}

TEST_F(ServerServices, KeysStartAndStopTheSelectedServicesWhereTheButtonsWould) {
    // At operator level 2, T stops and S starts the selected service, recorded like the Stop and
    // Start buttons.
    form->ApplyOperatorLevel(2);
    Select({kLogin});
    List().PressKey(ui::Key::T);
    EXPECT_TRUE(UntilLineEndingWith("STOPPED TorvaneLogin"));
    List().PressKey(ui::Key::S);
    EXPECT_TRUE(UntilLineEndingWith("RUNNING TorvaneLogin"));
    EXPECT_EQ(peer.StateOf("TorvaneLogin"), 4);
    EXPECT_EQ(ActionRecords(),
              (std::vector<std::string>{"25864 Stop Login []", "25863 Start Login []"}));
}

class ServerServicesWrongPassword : public ServerServices {
protected:
    // The script holds "wrong" while the peer expects kHostPassword, so the logon fails with 1326.
    ServerServicesWrongPassword() : ServerServices("127.0.0.1", "wrong") {}
};

TEST_F(ServerServicesWrongPassword, TheLogonErrorIsShownAndTheCheckFailsWithIt) {
    Select({kLogin});
    Click(C::IDC_CHECK);
    EXPECT_TRUE(HasMessage("Net Account Error - GameHost(127.0.0.1) : " +
                           CServiceControl::ErrorText(1326)));
    EXPECT_TRUE(UntilCell(kLogin, 1, "-"));
    EXPECT_TRUE(UntilLineEndingWith("ERROR(1326) - Login " + CServiceControl::ErrorText(1326)));
}

// A host password with control bytes and a byte that is no character of the game's code page
// reaches the host's logon as the same text the script holds.
class ServerServicesRawPassword : public ServerServices {
protected:
    static constexpr const char* kRawPassword = "Pa\x01\x1F\xFFw0rd";
    // Script and host share the raw bytes, so the check passes only if they reach the logon
    // unchanged.
    ServerServicesRawPassword() : ServerServices("127.0.0.1", kRawPassword, kRawPassword) {}
};

TEST_F(ServerServicesRawPassword, TheHostTakesTheScriptsPassword) {
    Select({kLogin});
    Click(C::IDC_CHECK);
    EXPECT_TRUE(UntilLineEndingWith("RUNNING - Login"));
    EXPECT_EQ(LinesEndingWith("Connected Net Account - GameHost(127.0.0.1)").size(), 1u);
}

class ServerServicesNoAccount : public ServerServices {
protected:
    ServerServicesNoAccount() : ServerServices("10.0.0.9") {}
};

TEST_F(ServerServicesNoAccount, AHostWithoutAccountIsReportedOnce) {
    const int beeps = driver.Beeps();
    Select({kLogin});
    Click(C::IDC_CHECK);
    EXPECT_TRUE(UntilCell(kLogin, 1, "-"));
    Click(C::IDC_CHECK);
    // Both checks fail with 1326, but the missing-account line and the beep come only once.
    EXPECT_TRUE(
        Until([&] { return LinesEndingWith(CServiceControl::ErrorText(1326)).size() == 2; }));
    EXPECT_EQ(LinesEndingWith("ERROR - Can't Find Window Account(127.0.0.1)!").size(), 1u);
    EXPECT_EQ(driver.Beeps(), beeps + 1);
}

}  // namespace
