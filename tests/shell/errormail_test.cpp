// The mail settings file, the mail settings dialog and the error mailer against a DNS server
// and an SMTP server on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/testdriver.h"
#include "shell/serverops/errormailer.h"
#include "shell/serverops/mailroute.h"
#include "shell/serverops/mailsettings.h"
#include "shell/tools/maildlg.h"
#include "tests/shell/mailpeers.h"
#include "tests/support/filebytes.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/peerprocess.h"
#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"

namespace {

// Repeats piece times, so a count of zero or less gives an empty text.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Each text is written behind a length prefix. Up to 254 characters take one byte, and longer
// texts take 0xFF followed by a little-endian u16, so 300 becomes FF 2C 01.
TEST(MailSettingsFile, WritesLengthPrefixesAndReadsThemBack) {
    ScratchDir dir;
    struct Case {
        const char* name;
        MailSettings settings;
        // Only this leading part of the file is compared, and the rest is checked by reading the
        // file back.
        std::string start;  // the file's first bytes
    };
    const std::vector<Case> cases = {
        {"60 characters take a one-byte prefix",
         {Repeat("a", 60), "Duty", "x@kvx.test", "Down", "Text"},
         "\x3C" + Repeat("a", 60) + "\x04" "Duty"},
        {"300 characters take 0xFF and a u16",
         {"", "", Repeat("r", 300), "", ""},
         std::string("\0\0\xFF\x2C\x01", 5) + Repeat("r", 300) + std::string("\0\0", 2)},
        {"254 is still one byte, 255 is not",
         {Repeat("b", 254), Repeat("c", 255), "", "", ""},
         "\xFE" + Repeat("b", 254) + std::string("\xFF\xFF\x00", 3) + Repeat("c", 255)},
        {"Korean texts in the game's code page",
         {"monitor@kvx.test", "당직", "a@kvx.test;b@kvx.test;", "제목", Repeat("가", 512)},
         "\x10" "monitor@kvx.test" "\x04\xB4\xE7\xC1\xF7"},
    };
    // The same file name is rewritten for each case, so every read sees only that case's file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MailSettingsFile::Write("Mail.msf", c.settings));
        const std::string bytes = ReadBytes("Mail.msf");
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        const auto back = MailSettingsFile::Read("Mail.msf");
        ASSERT_TRUE(back.has_value());
        // A round trip must give back all five texts unchanged, including the Korean ones stored
        // in the code page.
        EXPECT_EQ(*back, c.settings);
    }
}

TEST(MailSettingsFile, ReadsWideTextsAndRefusesBrokenFiles) {
    ScratchDir dir;
    // After this mark the length counts UTF-16 characters and two bytes follow for each one. The
    // four texts after it are read as plain texts.
    const std::string wideMark("\xFF\xFE\xFF", 3);
    // "메일" in UTF-16LE after the wide mark, then four plain texts.
    const std::string wide = wideMark + "\x02" "\x54\xBA\x7C\xC7" + "\x01" "b" + std::string(3, '\0');
    WriteBytes("Mail.msf", wide);
    const auto read = MailSettingsFile::Read("Mail.msf");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->senderAddress, "메일");
    EXPECT_EQ(read->senderName, "b");

    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case must make Read give nothing rather than a partial result. The problems covered are
    // a length past the end, too few texts, a cut or 32-bit prefix, a lone surrogate, and bytes
    // that are not text in the code page.
    const std::vector<Case> cases = {
        {"a text longer than the file", "\x05" "ab"},
        {"four texts only", std::string(4, '\0')},
        {"a cut length prefix", std::string(4, '\0') + "\xFF\x01"},
        {"a 32-bit length", std::string("\xFF\xFF\xFF\x01\x00\x00\x00", 7) + "x" + std::string(4, '\0')},
        {"a lone surrogate", wideMark + std::string("\x01\x00\xD8", 3) + std::string(4, '\0')},
        {"bytes that are not text in the code page", "\x01\xFF" + std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("Mail.msf", c.bytes);
        EXPECT_FALSE(MailSettingsFile::Read("Mail.msf").has_value());
    }
    // A missing file also reads as nothing.
    EXPECT_FALSE(MailSettingsFile::Read("missing.msf").has_value());
}

TEST(MailSettingsFile, KeepsTheOldFileWhenATextDoesNotFitTheCodePage) {
    ScratchDir dir;
    const MailSettings saved{"a@kvx.test", "", "", "", ""};
    ASSERT_TRUE(MailSettingsFile::Write("Mail.msf", saved));
    // The last text cannot be written in the code page, so Write fails and the earlier file must
    // still read back unchanged.
    EXPECT_FALSE(MailSettingsFile::Write("Mail.msf", {"a@kvx.test", "", "", "", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(MailSettingsFile::Read("Mail.msf"), saved);
}

// Every file under the debug-log folder, as one text.
std::string DebugLogs() {
    // The mailer writes its debug log files into this folder, relative to the current directory.
    std::string all;
    // With no folder the result is an empty text, so a search in it finds nothing.
    if (std::filesystem::exists("DebugMessage"))
        for (const auto& entry : std::filesystem::directory_iterator("DebugMessage"))
            all += ReadBytes(entry.path());
    return all;
}

TEST(MailRouteFile, ReadsTheRouteBesideTheConsole) {
    ScratchDir dir;
    // The reader is shown to skip ';' comment lines and blank lines, to match setting names
    // whatever their case, and to trim values at both ends. A value may still hold '=' and ';', as
    // the password does.
    WriteBytes(MailRouteFile::kName,
               "; the duty mail\r\n\r\n  domain = kvx.test \r\nNAMESERVER=127.0.0.1:5353\r\n"
               "Port = 2525\r\nTimeoutMs = 3000\r\nUser = duty console\r\n"
               "Password =  a=b; c  \r\n");
    const MailRouteRead read = MailRouteFile::Read(MailRouteFile::kName);
    ASSERT_EQ(read.outcome, MailRouteRead::kRead) << read.problem;
    EXPECT_EQ(read.route.domain, "kvx.test");
    ASSERT_TRUE(read.route.nameServer.has_value());
    EXPECT_EQ(read.route.nameServer->address, "127.0.0.1");
    EXPECT_EQ(read.route.nameServer->port, 5353);
    EXPECT_EQ(read.route.port, 2525);
    EXPECT_EQ(read.route.timeoutMs, 3000);
    EXPECT_EQ(read.route.user, "duty console");
    EXPECT_EQ(read.route.password, "a=b; c");

    // Only Domain is given here, so this shows the defaults: no name server, port 25 and an empty
    // user.
    WriteBytes(MailRouteFile::kName, "Domain = kvx.test\n");
    const MailRouteRead defaults = MailRouteFile::Read(MailRouteFile::kName);
    ASSERT_EQ(defaults.outcome, MailRouteRead::kRead);
    EXPECT_FALSE(defaults.route.nameServer.has_value());
    EXPECT_EQ(defaults.route.port, 25);
    EXPECT_EQ(defaults.route.user, "");

    // A missing file is its own outcome, distinct from a broken one.
    EXPECT_EQ(MailRouteFile::Read("none.ini").outcome, MailRouteRead::kMissing);
}

TEST(MailRouteFile, ABrokenFileGivesNoRouteAndNeverRepeatsThePassword) {
    ScratchDir dir;
    const std::string password = "s3cret-Pa55";
    struct Case {
        const char* name;
        std::string file;
        std::string problem;
    };
    // Each problem names the line and the fault, and Read puts the file name in front. The
    // missing-domain case is found only after the whole file has been read, so it carries no line
    // number.
    const std::vector<Case> cases = {
        {"a line without its '='", "Domain = kvx.test\nPassword " + password + "\n",
         "line 2: not \"Setting = value\""},
        {"a setting of another name", "Domain = kvx.test\nPasword = " + password + "\n",
         "line 2: no setting of that name"},
        {"a port that is no port", "Port = 70000\nDomain = kvx.test\n",
         "line 1: Port is not a port number"},
        {"a name server without its port", "NameServer = 127.0.0.1\n",
         "line 1: NameServer is not an IPv4 address and a port (127.0.0.1:53)"},
        {"an empty password", "Domain = kvx.test\nPassword =\n",
         "line 2: Password is not a password"},
        {"no domain", "User = duty\nPassword = " + password + "\n",
         "no Domain, the mail domain of the route"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(MailRouteFile::kName, c.file);
        const MailRouteRead read = MailRouteFile::Read(MailRouteFile::kName);
        EXPECT_EQ(read.outcome, MailRouteRead::kBroken);
        EXPECT_EQ(read.problem, std::string(MailRouteFile::kName) + ": " + c.problem);
        // A broken file gives an empty route, so neither the domain nor the password it read
        // survives.
        EXPECT_EQ(read.route.domain, "");
        EXPECT_EQ(read.route.password, "");
    }
    // A route that fails its logon logs why, without the password.
    MailPeers peers{dir.path() / "inbox"};
    MailRoute refused = peers.Route();
    refused.password = password;
    const platform::TextMail mail{"monitor@kvx.test", "", "", "Down", "Down"};
    // Deliver returns the count of mails delivered, so a refused logon gives 0.
    EXPECT_EQ(CErrorMailer::Deliver(mail, "a@kvx.test", refused), 0);
    EXPECT_NE(DebugLogs().find("error mail to a@kvx.test"), std::string::npos);
    EXPECT_EQ(DebugLogs().find(password), std::string::npos);
}

// The sandbox installation's mail settings, read as the console reads them, deliver an error
// mail through the stand-in peers the sandbox starts for them.
TEST(SandboxMail, TheGeneratedSettingsReachTheStandInMailPeers) {
    const int dnsPort = UnusedPort(), smtpPort = UnusedPort();
    GameInstallation installation("--mail-ports " + std::to_string(dnsPort) + "," +
                                  std::to_string(smtpPort));
    CurrentDir in(installation.Dir());
    PeerProcess peers({Sandbox::kPython, Sandbox::SourcePath("sandbox/servers/mailpeers.py"),
                       "--route", MailRouteFile::kName, "--inbox", installation.Path("inbox")});
    // The route file is read only after the peers say ready, so nothing is sent before they
    // listen.
    ASSERT_EQ(peers.ReadLine(), "ready");
    const MailRouteRead route = MailRouteFile::Read(MailRouteFile::kName);
    ASSERT_EQ(route.outcome, MailRouteRead::kRead) << route.problem;
    const auto settings = MailSettingsFile::Read(MailSettingsFile::kName);
    ASSERT_TRUE(settings.has_value());
    CErrorMailer mailer;
    mailer.SetRoute(route.route);
    mailer.SetSettings(*settings);
    ASSERT_TRUE(mailer.Send("Zone1-0: ERROR - Overtime."));
    // Send only queues the mail, so the test waits before checking the inbox.
    mailer.WaitUntilSent();
    // Each delivered message gets a numbered folder, and this is the first one.
    const std::string message = installation.Path("inbox/0001/");
    ASSERT_TRUE(std::filesystem::exists(message));
    EXPECT_EQ(ReadBytes(message + "rcpt_to"), settings->receivers);
    EXPECT_EQ(ReadBytes(message + "from_address"), settings->senderAddress);
    EXPECT_EQ(ReadBytes(message + "login"), route.route.user);
}

// Only a key press is sent, with no release, straight to the control's widget.
void PressKey(ui::Window& window, int id, Qt::Key key) {
    QWidget* target = window.Item(id).Widget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// The answer function runs while the dialog is modal, and its return value becomes DoModal's
// result. So 7 shows that neither Enter nor Escape closed the dialog first.
TEST(MailDlg, ShowsSavedSettingsSavesNewOnesAndIgnoresEnterAndEscape) {
    ScratchDir dir;
    ui::TestDriver driver;
    const MailSettings saved{"monitor@kvx.test", "Monitor", "a@kvx.test", "Subject", "Text"};
    ASSERT_TRUE(MailSettingsFile::Write("Mail.msf", saved));
    CMailDlg dialog;
    driver.AnswerDialog<CMailDlg>([&](CMailDlg& d) {
        EXPECT_EQ(d.GetItemText(CMailDlg::IDC_SENDER_ADDRESS), "monitor@kvx.test");
        EXPECT_EQ(d.GetItemText(CMailDlg::IDC_TEXT), "Text");
        PressKey(d, CMailDlg::IDC_SUBJECT, Qt::Key_Return);
        PressKey(d, CMailDlg::IDC_SUBJECT, Qt::Key_Escape);
        d.Item(CMailDlg::IDC_NEW).Click();
        EXPECT_EQ(d.GetItemText(CMailDlg::IDC_RECEIVERS), "");
        d.SetItemText(CMailDlg::IDC_RECEIVERS, Repeat("r", 300));
        d.Item(CMailDlg::IDC_SAVE).Click();
        d.SetItemText(CMailDlg::IDC_SUBJECT, "not saved");
        return 7;
    });
    EXPECT_EQ(dialog.DoModal(), 7);  // neither key ended the dialog
    // New cleared every field and Save wrote only the receivers typed after it. The subject set
    // after saving never reaches the file.
    EXPECT_EQ(MailSettingsFile::Read("Mail.msf"), (MailSettings{"", "", Repeat("r", 300), "", ""}));
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

// kMaxChars lists the limits in the same order as ids. A text at its limit lets control 1 end the
// dialog with 1. One character more brings a message box instead, and the dialog stays open until
// the answer returns 9.
TEST(MailDlg, RefusesTextsLongerThanTheirLimit) {
    ScratchDir dir;
    ui::TestDriver driver;
    const int ids[] = {CMailDlg::IDC_SENDER_ADDRESS, CMailDlg::IDC_SENDER_NAME,
                       CMailDlg::IDC_RECEIVERS, CMailDlg::IDC_SUBJECT, CMailDlg::IDC_TEXT};
    std::size_t refusals = 0;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        for (int over : {0, 1}) {
            SCOPED_TRACE(testing::Message() << ids[i] << (over ? " over" : " at") << " the limit");
            CMailDlg dialog;
            driver.AnswerDialog<CMailDlg>([&](CMailDlg& d) {
                d.SetItemText(ids[i], Repeat("가", MailSettings::kMaxChars[i] + over));
                d.Item(1).Click();
                return 9;
            });
            EXPECT_EQ(dialog.DoModal(), over ? 9 : 1);
            refusals += over;
            // Message boxes add up over the loop, one for each text over its limit.
            EXPECT_EQ(driver.MessageBoxes().size(), refusals);
        }
    }
}

class ErrorMailerTest : public testing::Test {
protected:
    ScratchDir m_dir;
    // The inbox sits under the scratch folder, which is why m_dir is declared first.
    MailPeers m_peers{m_dir.path() / "inbox"};
    CErrorMailer m_mailer;

    void SetUp() override {
        m_mailer.SetRoute(m_peers.Route());
        // The trailing ';' leaves an empty third receiver, which must send nothing.
        m_mailer.SetSettings({"monitor@kvx.test", "서버 감시", "a@kvx.test;b@kvx.test;",
                              "operator subject", "operator text"});
    }
};

TEST_F(ErrorMailerTest, MailsEachReceiverThroughTheExchangerThatAnswers) {
    ASSERT_TRUE(m_mailer.Send("World: ERROR - Overtime."));
    m_mailer.WaitUntilSent();
    ASSERT_EQ(m_peers.ReceivedCount(), 2);  // the empty third receiver costs nothing
    // The mailed text is the error followed by three spaces and a bracketed local time stamp.
    const std::regex stamped(
        R"(World: ERROR - Overtime\.   \[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\])");
    for (int number : {1, 2}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(m_peers.Received(number, "rcpt_to"), number == 1 ? "a@kvx.test" : "b@kvx.test");
        EXPECT_EQ(m_peers.Received(number, "login"), MailPeers::kUser);
        EXPECT_EQ(m_peers.Received(number, "from_address"), "monitor@kvx.test");
        EXPECT_EQ(m_peers.Received(number, "from_name"), "서버 감시");
        EXPECT_EQ(m_peers.Received(number, "subject"), CErrorMailer::kSubject);
        EXPECT_TRUE(std::regex_match(m_peers.Received(number, "text"), stamped));
    }
    // LastMailText holds the stamped text as it was mailed, and LastErrorText holds the error
    // without its stamp.
    EXPECT_EQ(m_peers.Received(1, "text"), m_mailer.LastMailText());
    EXPECT_EQ(m_mailer.LastErrorText(), "World: ERROR - Overtime.");
    // Error mails use kSubject and the error text, and the operator's own subject and text are
    // kept unchanged.
    EXPECT_EQ(m_mailer.Settings().subject, "operator subject");
    EXPECT_EQ(m_mailer.Settings().text, "operator text");
}

// Each send is compared with the error sent last, and the comparison ignores case. The lower-case
// repeat is refused, while a different error in between lets the first one go again. That gives
// four mails.
TEST_F(ErrorMailerTest, SendsTheSameErrorOnlyOnceInARow) {
    const struct {
        const char* text;
        bool sent;
    } steps[] = {
        {"operator subject", true},  // the operator's subject is not the last error
        {"Zone: ERROR - Overtime.", true},
        {"zone: error - overtime.", false},
        {"Zone: Packet ERROR!", true},
        {"Zone: ERROR - Overtime.", true},
    };
    // A single receiver makes each accepted send exactly one mail.
    m_mailer.SetSettings({"monitor@kvx.test", "", "a@kvx.test", "operator subject", ""});
    for (const auto& step : steps) EXPECT_EQ(m_mailer.Send(step.text), step.sent) << step.text;
    m_mailer.WaitUntilSent();
    EXPECT_EQ(m_peers.ReceivedCount(), 4);
}

TEST_F(ErrorMailerTest, DeliversNothingWhereTheRouteFails) {
    const platform::TextMail mail{"monitor@kvx.test", "", "", CErrorMailer::kSubject, "Down"};
    // Copies the good route and applies one change to it, so each case differs from the working
    // route in one setting.
    auto route = [&](auto change) {
        MailRoute changed = m_peers.Route();
        change(changed);
        return changed;
    };
    struct Case {
        const char* name;
        std::string receivers;
        MailRoute route;
        int result;
    };
    // Only the last case should deliver. Its receiver is padded with spaces that are trimmed away,
    // and ";;" holds no receiver at all.
    const std::vector<Case> cases = {
        {"no receiver at all", ";;", m_peers.Route(), 0},
        {"a wrong password", "a@kvx.test", route([](MailRoute& r) { r.password = "guess"; }), 0},
        {"a domain without exchangers", "a@kvx.test",
         route([](MailRoute& r) { r.domain = "none.kvx.test"; }), 0},
        {"no exchanger answers", "a@kvx.test", route([](MailRoute& r) { r.port = UnusedPort(); }), 0},
        {"the last receiver decides", "a@kvx.test;b@kvx.test",
         route([](MailRoute& r) { r.password = "guess"; }), 0},
        {"a good route", " a@kvx.test ", m_peers.Route(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CErrorMailer::Deliver(mail, c.receivers, c.route), c.result);
    }
    // Only the good route's mail arrived, addressed to the trimmed receiver.
    ASSERT_EQ(m_peers.ReceivedCount(), 1);
    EXPECT_EQ(m_peers.Received(1, "rcpt_to"), "a@kvx.test");
}

}  // namespace
