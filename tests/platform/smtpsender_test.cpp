/*
 * Tests SendTextMail against a Python SMTP server run as a PeerProcess. The server prints its port
 * as its first line, and SetUp builds m_server from that port. Each received message becomes a
 * numbered folder with one file per field, which Received reads and ReceivedCount counts. The
 * tests check what arrives for plain and non-ASCII mails, the outcome and error text when sending
 * fails, and that the sender gives up on a server that never greets.
 */
#include "platform/mail/smtpsender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/filebytes.h"
#include "tests/support/loopbacklistener.h"
#include "tests/support/peerprocess.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"
#include "tests/support/standinserver.h"

namespace fs = std::filesystem;
using platform::SmtpOutcome;
using platform::SmtpServer;
using platform::TextMail;

namespace {

// The logon the server is started with. m_server presents the same pair, and the failure cases
// change one part at a time.
constexpr const char* kUser = "console";
constexpr const char* kPassword = "mail pass 1";

// The stand-in mail exchanger keeps each message in a numbered folder, decoded by Python's own
// mail reader, so what is checked here is what a recipient's mail program shows.
class SmtpSenderTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(m_inbox);
        m_smtp = std::make_unique<PeerProcess>(std::vector<std::string>{
            Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/smtpserver.py"), "--folder",
            m_inbox.string(), "--user", kUser, "--password", kPassword});
        // The server's first output line is its port. An empty line means the server did not
        // start, and std::stoi would throw on it, so the assert comes first.
        const std::string port = m_smtp->ReadLine();
        ASSERT_FALSE(port.empty()) << "the SMTP server did not start";
        // The third field is the time-out: 10000 here, against 1000 in the silent-server test.
        m_server = SmtpServer{"127.0.0.1", std::stoi(port), 10000, kUser, kPassword};
    }

    std::string Received(int number, const char* field) const {
        char folder[16];
        // "%04d" pads to four digits, so message 1 is read from folder 0001.
        std::snprintf(folder, sizeof folder, "%04d", number);
        return ReadBytes(m_inbox / folder / field);
    }

    int ReceivedCount() const {
        // One folder per received message, so this is the message count.
        return static_cast<int>(std::distance(fs::directory_iterator(m_inbox), fs::directory_iterator()));
    }

    ScratchDir m_dir;
    const fs::path m_inbox = m_dir.path() / "inbox";
    std::unique_ptr<PeerProcess> m_smtp;
    SmtpServer m_server;
};

TEST_F(SmtpSenderTest, DeliversWhatTheReaderShows) {
    struct Case {
        const char* name;
        TextMail mail;
        std::string shownText;
    };
    // 60 characters in 178 bytes: the encoded words must be cut between characters.
    std::string longName = "a";
    // "a" is one byte and each 운 is three, so 1 + 59 × 3 = 178 bytes for 60 characters.
    for (int i = 0; i < 59; ++i) longName += "운";
    // Line breaks are expected to arrive as CR LF, and the line starting with a dot must arrive
    // with its dot intact, because SMTP treats a lone dot as the end of the data. The last case
    // sends an empty name, subject and text.
    const std::vector<Case> cases = {
        {"plain",
         {"monitor@kvx.test", "Monitor", "duty@kvx.test", "Server down", "Zone 3 stopped."},
         "Zone 3 stopped."},
        {"Korean texts and long lines",
         {"monitor@kvx.test", longName, "duty@kvx.test", "서버로부터의 에러메세지",
          "Zone: ERROR - Overtime.   [2024-03-05 10:00:00]\n" + std::string(512, 'x') +
              "\n.dot line\n한국어"},
         "Zone: ERROR - Overtime.   [2024-03-05 10:00:00]\r\n" + std::string(512, 'x') +
             "\r\n.dot line\r\n한국어"},
        {"no sender name, empty subject and text",
         {"monitor@kvx.test", "", "duty@kvx.test", "", ""}, ""},
    };
    // The server numbers messages from 1 in arrival order, so number follows each successful send.
    // A failed assert ends the test before the numbers can drift apart.
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = platform::SendTextMail(m_server, c.mail);
        ASSERT_EQ(result.outcome, SmtpOutcome::Sent) << result.error;
        ++number;
        EXPECT_EQ(Received(number, "login"), kUser);
        EXPECT_EQ(Received(number, "mail_from"), c.mail.fromAddress);
        EXPECT_EQ(Received(number, "rcpt_to"), c.mail.to);
        EXPECT_EQ(Received(number, "from_address"), c.mail.fromAddress);
        EXPECT_EQ(Received(number, "from_name"), c.mail.fromName);
        EXPECT_EQ(Received(number, "subject"), c.mail.subject);
        // "yes" is expected for every message, the 60-character name included.
        EXPECT_EQ(Received(number, "words_whole"), "yes");
        EXPECT_EQ(Received(number, "content_type"), "text/plain");
        EXPECT_EQ(Received(number, "text"), c.shownText);
    }
}

TEST_F(SmtpSenderTest, TellsWhyNothingWasSent) {
    const TextMail mail{"monitor@kvx.test", "Monitor", "duty@kvx.test", "Down", "Text"};
    // Copies m_server and applies one change, so each case differs from the working settings in
    // one field only.
    auto server = [&](auto change) {
        SmtpServer changed = m_server;
        change(changed);
        return changed;
    };
    struct Case {
        const char* name;
        SmtpServer server;
        TextMail mail;
        SmtpOutcome outcome;
    };
    // An unused port and an unresolvable host both give Unreachable, and a wrong password gives
    // LogonRefused. Three cases give Failed: an empty user where the server requires a logon, an
    // empty recipient, and a recipient carrying CR LF and a second RCPT TO command.
    const std::vector<Case> cases = {
        {"nobody listening", server([](SmtpServer& s) { s.port = UnusedPort(); }), mail,
         SmtpOutcome::Unreachable},
        {"unknown host", server([](SmtpServer& s) { s.host = "no-such-host.invalid"; }), mail,
         SmtpOutcome::Unreachable},
        {"wrong password", server([](SmtpServer& s) { s.password = "guess"; }), mail,
         SmtpOutcome::LogonRefused},
        {"no logon where one is required", server([](SmtpServer& s) { s.user.clear(); }), mail,
         SmtpOutcome::Failed},
        {"no recipient", m_server, TextMail{"monitor@kvx.test", "", "", "Down", "Text"},
         SmtpOutcome::Failed},
        {"line break in the recipient", m_server,
         TextMail{"monitor@kvx.test", "", "duty@kvx.test>\r\nRCPT TO:<x@kvx.test", "Down", "Text"},
         SmtpOutcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = platform::SendTextMail(c.server, c.mail);
        EXPECT_EQ(result.outcome, c.outcome) << result.error;
        // Every failure must explain itself without repeating the password.
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(result.error.find(kPassword), std::string::npos);
    }
    // No case delivered anything, the injected recipient included.
    EXPECT_EQ(ReceivedCount(), 0);
}

// A server that takes the connection but never greets must not hold the caller beyond the
// time-out.
TEST(SmtpSenderSilentServer, GivesUpAfterTheTimeOut) {
    // The listener accepts the connection but sends no greeting, so only the time-out can end the
    // wait.
    const LoopbackListener listener;
    // A time-out of 1000, a tenth of the fixture's, keeps the test short.
    const SmtpServer server{"127.0.0.1", listener.Port(), 1000, kUser, kPassword};
    const auto result =
        platform::SendTextMail(server, {"monitor@kvx.test", "", "duty@kvx.test", "Down", "Text"});
    EXPECT_EQ(result.outcome, SmtpOutcome::Unreachable) << result.error;
}

}  // namespace
