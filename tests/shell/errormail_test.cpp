// The mail settings file, the mail settings dialog and the error mailer against a DNS server
// and an SMTP server on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <regex>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/testdriver.h"
#include "shell/serverops/errormailer.h"
#include "shell/tools/maildlg.h"
#include "shell/serverops/mailsettings.h"
#include "tests/shell/mailpeers.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(MailSettingsFile, WritesLengthPrefixesAndReadsThemBack) {
    ScratchDir dir;
    struct Case {
        const char* name;
        MailSettings settings;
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MailSettingsFile::Write("Mail.msf", c.settings));
        const std::string bytes = ReadBytes("Mail.msf");
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
        const auto back = MailSettingsFile::Read("Mail.msf");
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.settings);
    }
}

TEST(MailSettingsFile, ReadsWideTextsAndRefusesBrokenFiles) {
    ScratchDir dir;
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
    EXPECT_FALSE(MailSettingsFile::Read("missing.msf").has_value());
}

TEST(MailSettingsFile, KeepsTheOldFileWhenATextDoesNotFitTheCodePage) {
    ScratchDir dir;
    const MailSettings saved{"a@kvx.test", "", "", "", ""};
    ASSERT_TRUE(MailSettingsFile::Write("Mail.msf", saved));
    EXPECT_FALSE(MailSettingsFile::Write("Mail.msf", {"a@kvx.test", "", "", "", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(MailSettingsFile::Read("Mail.msf"), saved);
}

void PressKey(ui::Window& window, int id, Qt::Key key) {
    QWidget* target = window.Item(id).Widget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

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
    EXPECT_EQ(MailSettingsFile::Read("Mail.msf"), (MailSettings{"", "", Repeat("r", 300), "", ""}));
    EXPECT_TRUE(driver.MessageBoxes().empty());
}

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
            EXPECT_EQ(driver.MessageBoxes().size(), refusals);
        }
    }
}

class ErrorMailerTest : public testing::Test {
protected:
    ScratchDir m_dir;
    MailPeers m_peers{m_dir.path() / "inbox"};
    CErrorMailer m_mailer;

    void SetUp() override {
        m_mailer.SetRoute(m_peers.Route());
        m_mailer.SetSettings({"monitor@kvx.test", "서버 감시", "a@kvx.test;b@kvx.test;",
                              "operator subject", "operator text"});
    }
};

TEST_F(ErrorMailerTest, MailsEachReceiverThroughTheExchangerThatAnswers) {
    ASSERT_TRUE(m_mailer.Send("World: ERROR - Overtime."));
    m_mailer.WaitUntilSent();
    ASSERT_EQ(m_peers.ReceivedCount(), 2);  // the empty third receiver costs nothing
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
    EXPECT_EQ(m_peers.Received(1, "text"), m_mailer.LastMailText());
    EXPECT_EQ(m_mailer.LastErrorText(), "World: ERROR - Overtime.");
    EXPECT_EQ(m_mailer.Settings().subject, "operator subject");
    EXPECT_EQ(m_mailer.Settings().text, "operator text");
}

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
    m_mailer.SetSettings({"monitor@kvx.test", "", "a@kvx.test", "operator subject", ""});
    for (const auto& step : steps) EXPECT_EQ(m_mailer.Send(step.text), step.sent) << step.text;
    m_mailer.WaitUntilSent();
    EXPECT_EQ(m_peers.ReceivedCount(), 4);
}

TEST_F(ErrorMailerTest, DeliversNothingWhereTheRouteFails) {
    const platform::TextMail mail{"monitor@kvx.test", "", "", CErrorMailer::kSubject, "Down"};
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
    ASSERT_EQ(m_peers.ReceivedCount(), 1);
    EXPECT_EQ(m_peers.Received(1, "rcpt_to"), "a@kvx.test");
}

}  // namespace
