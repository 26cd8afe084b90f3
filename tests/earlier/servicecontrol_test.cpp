/*
 * Tests the shared service-control instance in two ways. The first is installing and removing unit
 * files, and refusing names or texts that would not make exactly one unit file in the folder. The
 * second is running the program as a notify-type service. The install tests point the instance at
 * a scratch folder in SetUp and reset it in TearDown, because every test gets the same instance
 * from GetInstance. The run tests fork a child whose NOTIFY_SOCKET names a datagram socket bound
 * by the parent. The parent then reads each report in the order the child sends it, and reaps the
 * child for its exit code.
 */
#include "earlier/serverlib/servicecontrol.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "earlier/serverlib/notifysocket.h"
#include "earlier/serverlib/serviceevent.h"
#include "foundation/codepage.h"
#include "tests/support/scratchdir.h"

using serverlib::CServerString;
using serverlib::CServiceControl;

namespace {

// Reads the file as raw bytes into one string; a file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class InstallServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit folder must exist before any install, because InstallService only writes into
        // it.
        std::filesystem::create_directory(m_units);
        m_control.SetUnitFolder(m_units);
    }
    // The instance outlives this test, so the folder is set back; otherwise later tests would
    // write into a scratch folder that is already deleted.
    void TearDown() override { m_control.SetUnitFolder("/etc/systemd/system"); }

    // An executable file below the scratch folder, for the unit to start.
    std::filesystem::path ProgramAt(const std::string& relative) {
        // Relative names may hold spaces, "%" and "$", and the folders above them are made first.
        const std::filesystem::path program = m_dir.path() / relative;
        std::filesystem::create_directories(program.parent_path());
        std::ofstream(program) << "#!/bin/sh\n";
        // owner_all gives the owner read, write and execute, so the file can be started as a
        // program.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }

    ScratchDir m_dir;
    // This initialiser reads m_dir, so m_dir must stay declared above it; members are built in
    // declaration order.
    const std::filesystem::path m_units = m_dir.path() / "units";
    CServiceControl& m_control = CServiceControl::GetInstance();
};

TEST_F(InstallServiceTest, WritesADemandStartNotifyUnitAndRemovesIt) {
    // The display text goes in converted by CodePage::ToGame, but the expected unit holds the text
    // as written in this source. So InstallService must turn it back before writing.
    const std::string display = CodePage::ToGame("Torvane 게임 서버 100%").value();
    const std::filesystem::path program = ProgramAt("game server/run 100% $HOME");
    ASSERT_TRUE(m_control.InstallService("torvane-game", display.c_str(), program.c_str()));
    const std::filesystem::path unit = m_units / "torvane-game.service";
    // Every "%" is doubled, so "100%" becomes "100%%". ExecStart quotes the whole program path
    // because it holds spaces.
    const std::string expected =
        "[Unit]\n"
        "Description=Torvane 게임 서버 100%%\n"
        "\n"
        "[Service]\n"
        "Type=notify\n"
        "ExecStart=\"" +
        m_dir.path().string() + "/game server/run 100%% $HOME\"\n";
    EXPECT_EQ(ReadFile(unit), expected);

    // Installing again under the same name fails, and the first unit stays byte for byte.
    EXPECT_FALSE(m_control.InstallService("torvane-game", "Another", "/srv/other"));
    EXPECT_EQ(ReadFile(unit), expected);

    EXPECT_TRUE(m_control.RemoveService("torvane-game"));
    EXPECT_FALSE(std::filesystem::exists(unit));
    // A second removal answers false because there is no longer a file to delete.
    EXPECT_FALSE(m_control.RemoveService("torvane-game"));
}

// "%n" would name the unit itself if it were not written as "%%n".
TEST_F(InstallServiceTest, TheServiceManagerReadsTheUnitAsWritten) {
    // std::system gives nonzero when the shell finds no such command, and the test is then skipped
    // rather than failed.
    if (std::system("command -v systemd-analyze >/dev/null") != 0)
        GTEST_SKIP() << "systemd-analyze is not installed";
    const std::filesystem::path program = ProgramAt("game server/run %n 100% $HOME");
    ASSERT_TRUE(m_control.InstallService("torvane-game", "Torvane %n 100%", program.c_str()));
    // "2>&1" puts the checker's complaints into the test output; its exit status of 0 means it
    // accepted the file.
    const std::string verify =
        "systemd-analyze verify " + (m_units / "torvane-game.service").string() + " 2>&1";
    EXPECT_EQ(std::system(verify.c_str()), 0);
}

TEST_F(InstallServiceTest, RefusesWhatWouldNotMakeOneUnitInTheFolder) {
    struct Case {
        const char* name;
        const char* display;
        const char* path;
    };
    // Covered: a name that climbs out of the folder, one with a slash, "..", an empty name and a
    // name with a space. Also covered: a display with a newline that would add a second directive,
    // a path ending in a newline, a relative path, and a one-byte display text.
    const Case cases[] = {
        {"../escape", "Game", "/srv/game"}, {"sub/game", "Game", "/srv/game"},
        {"..", "Game", "/srv/game"},        {"", "Game", "/srv/game"},
        {"two words", "Game", "/srv/game"}, {"game", "Game\nExecStartPre=/bin/false", "/srv/game"},
        {"game", "Game", "/srv/game\n"},    {"game", "Game", "srv/game"},
        {"game", "\xC7", "/srv/game"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(m_control.InstallService(c.name, c.display, c.path)) << c.name;
    }
    // The folder is still empty, so each refusal comes before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(m_units));

    std::ofstream(m_dir.path() / "outside.service") << "kept";
    // "../outside" would reach the file one level above the unit folder; that file must survive.
    EXPECT_FALSE(m_control.RemoveService("../outside"));
    EXPECT_TRUE(std::filesystem::exists(m_dir.path() / "outside.service"));
}

TEST(RunAsServiceTest, AnswersFalseWhenTheServiceManagerDidNotStartTheProgram) {
    ::unsetenv("NOTIFY_SOCKET");
    bool started = false;
    EXPECT_FALSE(CServiceControl::GetInstance().RunAsService("torvane-game",
                                                             [&] {
                                                                 started = true;
                                                                 return true;
                                                             },
                                                             {}));
    // The start function is never called when RunAsService answers false here.
    EXPECT_FALSE(started);
}

TEST(ServiceEventTest, ALongReportIsWrittenWithoutOverrunningABuffer) {
    const std::string longText(5000, 'r');
    // The test has no expectation; it passes when both calls with a 5000-character text return
    // without crashing.
    serverlib::ReportServiceEvent("torvane-game", "%s and %d more", longText.c_str(), 3);
    serverlib::WriteServiceEvent("torvane-game", longText.c_str(),
                                 serverlib::ServiceEventType::kError);
}

// The program runs in a child process with NOTIFY_SOCKET pointing at a socket of the test's;
// its stop function adds its own line, so the order of the reports around it shows too.
class ServiceRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_socketPath = (m_dir.path() / "notify").string();
        m_socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(m_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy stops one short of sun_path's size, so the zeroed address keeps a terminating
        // zero.
        std::strncpy(address.sun_path, m_socketPath.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }

    void TearDown() override {
        // m_child is still positive only when ExitStatus did not reap it, so a hung child is
        // killed and reaped here.
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        ::close(m_socket);
    }

    void Start(std::function<bool()> start) {
        // Only the child goes past the next line. ASSERT_GE leaves this function if fork fails,
        // and the parent returns at once.
        m_child = ::fork();
        ASSERT_GE(m_child, 0);
        if (m_child != 0) return;
        ::setenv("NOTIFY_SOCKET", m_socketPath.c_str(), 1);
        // The child sends on the same socket path that the service reports use. This lets the stop
        // function's line fall between those reports.
        const serverlib::NotifySocket self(m_socketPath);
        const bool answered = CServiceControl::GetInstance().RunAsService(
            "torvane-game", std::move(start), [&] { self.Send("stop function ran"); });
        ::_exit(answered ? 0 : 1);
    }

    // The reports up to and including `last`; stops early when none comes for 20 s.
    std::vector<std::string> ReceiveThrough(const std::string& last) {
        std::vector<std::string> reports;
        // Each datagram is one report. The loop ends on the expected last one, on a 20000 ms poll
        // timeout or on a receive error.
        while (reports.empty() || reports.back() != last) {
            pollfd ready{m_socket, POLLIN, 0};
            if (::poll(&ready, 1, 20000) != 1) break;
            char buffer[4096];
            const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
            if (got < 0) break;
            reports.emplace_back(buffer, static_cast<std::size_t>(got));
        }
        return reports;
    }

    int ExitStatus() {
        int status = -1;
        // A reaped child is marked -1 so TearDown does not kill it. If waitpid fails, status stays
        // -1, which WIFEXITED rejects, so the answer is -1.
        if (::waitpid(m_child, &status, 0) == m_child) m_child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ScratchDir m_dir;
    std::string m_socketPath;
    int m_socket = -1;
    pid_t m_child = -1;
};

// The stop function's line arrives between "Stop pending" and "Stopped", so the stop function runs
// after the first report and before the last.
const std::vector<std::string> kStoppingReports = {"STOPPING=1\nSTATUS=Stop pending",
                                                   "stop function ran", "STATUS=Stopped"};

TEST_F(ServiceRunTest, ReportsItsProgressAndStopsOnSigterm) {
    Start([] { return true; });
    EXPECT_EQ(ReceiveThrough("READY=1\nSTATUS=Running"),
              (std::vector<std::string>{"STATUS=Start pending", "READY=1\nSTATUS=Running"}));
    // Only SIGTERM is sent, and the child must answer with the whole stopping sequence.
    ASSERT_EQ(::kill(m_child, SIGTERM), 0);
    EXPECT_EQ(ReceiveThrough("STATUS=Stopped"), kStoppingReports);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(ServiceRunTest, AStopStaysReceivedWhenAnotherControlFollowsBeforeTheLoopWakes) {
    Start([] {
        ::raise(SIGTERM);
        serverlib::ServiceControlHandler(CServiceControl::kInterrogate);
        serverlib::ServiceControlHandler(CServiceControl::kPause);
        return true;
    });
    std::vector<std::string> expected = {"STATUS=Start pending", "READY=1\nSTATUS=Running"};
    expected.insert(expected.end(), kStoppingReports.begin(), kStoppingReports.end());
    EXPECT_EQ(ReceiveThrough("STATUS=Stopped"), expected);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(ServiceRunTest, AFailedStartIsReportedAndStillRunsTheStopFunction) {
    // A start that returns false reports "Start failed" instead of READY, yet the stop sequence
    // still runs and the child exits 0.
    Start([] { return false; });
    std::vector<std::string> expected = {"STATUS=Start pending", "STATUS=Start failed"};
    expected.insert(expected.end(), kStoppingReports.begin(), kStoppingReports.end());
    EXPECT_EQ(ReceiveThrough("STATUS=Stopped"), expected);
    EXPECT_EQ(ExitStatus(), 0);
}

}  // namespace
