// The notice sender against stand-in world managers, driven with a tick the test moves.
#include "shell/serverops/notifysession.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "tests/support/standinserver.h"

namespace {

// The session connects to the ip and port of this entry. Only the port changes between tests.
SERVER_INFO WorldManagerAt(int port) {
    SERVER_INFO server;
    server.type = 4;
    server.name = "WorldManager";
    server.ip = "127.0.0.1";
    server.port = port;
    server.world = 1;
    return server;
}

class NotifySessionTest : public testing::Test {
protected:
    // These statics are shared by every session, so each test resets the line delay, the running
    // count of sent lines and the attached list.
    void SetUp() override {
        CNotifySession::s_lineDelaySec = 1;
        CNotifySession::s_linesSent = 0;
        CNotifySession::s_list = nullptr;
    }

    // s_linesPerMessage is static and is set again by each Prepare. Sessions prepared in one test
    // must therefore carry the same message.
    void Prepare(CNotifySession& session, int port, int row, const std::string& message) {
        session.SetServer(WorldManagerAt(port));
        session.SetListRow(row);
        session.SetMessage(message);
        CNotifySession::s_linesPerMessage = CountLines(message);
        session.Start();
    }

    // Ticks every session at the current tick until done holds, moving the tick on by
    // stepMs after each round.
    bool TickUntil(std::vector<CNotifySession*> sessions, const std::function<bool()>& done,
                   std::uint32_t stepMs) {
        // Each call of the lambda is one round: every session ticks once, then the tick moves on.
        return WaitUntil([&] {
            for (CNotifySession* session : sessions) session->Tick(m_now);
            m_now += stepMs;
            return done();
        });
    }

    std::uint32_t m_now = 0xFFFFF000u;  // the tick wraps while the sessions run
    MsgLineStore lines;
};

TEST_F(NotifySessionTest, SendsEveryLineToTheWorldThatAnswersAndFailsTheOneThatRefuses) {
    StandInServer answering("worldmanager");
    StandInServer refusing("worldmanager");
    // The control command changes how this server responds. The session on it is expected to end
    // with a timeout.
    ASSERT_EQ(refusing.Control("mode 2 2 drop"), "ok");
    // The message has four lines, one of them empty, so three lines count: "Hello", the Korean
    // line and the 130-character line.
    const std::string message = "Hello\r\n\r\n공지 사항\r\n" + std::string(130, 'x') + "\r\n";
    CNotifySession first{lines};
    CNotifySession second{lines};
    Prepare(first, answering.Port(), 0, message);
    Prepare(second, refusing.Port(), 1, message);

    // With the tick held still both handshakes go as far as they will.
    ASSERT_TRUE(TickUntil({&first, &second}, [&] {
        return first.GetState() == CNotifySession::kSending &&
               second.GetState() == CNotifySession::kWaitAck;
    }, 0)) << first.StatusText() << " / " << second.StatusText();
    // Eight steps of 1000 from 0xFFFFF000 carry the tick past 2^32 during the fifth step, because
    // 5000 > 4096. Line pacing and the timeout must both work across that wrap.
    for (int step = 0; step < 8; ++step) {
        m_now += 1000;
        first.Tick(m_now);
        second.Tick(m_now);
    }
    EXPECT_TRUE(first.IsFinished());
    EXPECT_EQ(first.GetState(), CNotifySession::kAllSent);
    EXPECT_EQ(first.StatusText(), "OK - end.");
    EXPECT_EQ(first.GetLinesSent(), 3);
    EXPECT_TRUE(second.IsFinished());
    EXPECT_EQ(second.GetState(), CNotifySession::kFailed);
    EXPECT_EQ(second.StatusText(), "ERROR - Overtime.");
    EXPECT_EQ(second.GetLinesSent(), 0);
    // s_linesSent totals all sessions: 3 from the first and 0 from the second.
    EXPECT_EQ(CNotifySession::s_linesSent, 3);

    std::string xs;
    for (int i = 0; i < 128; ++i) xs += "78";
    // The record for the long line holds 128 repeats of one pair, while the message line has 130
    // characters.
    const std::string exact = "ok 2,2,00050800000d00 8,16,0548656c6c6f00 "
                              "8,16,09b0f8c1f620bbe7c7d700 8,16,80" + xs + "00";
    // The server may take in the records after the ticks return, so the test polls for them.
    EXPECT_TRUE(WaitUntil([&] { return answering.Control("received") == exact; }))
        << answering.Control("received");
    // The refusing server receives only one record and no line record.
    EXPECT_EQ(refusing.Control("received"), "ok 2,2,01050800000d00");
}

// A notice read from the game's files goes out with its own bytes, also one that no character
// of the game's code page stands for.
TEST_F(NotifySessionTest, ANoticeFromAGameFileGoesOutWithItsOwnBytes) {
    StandInServer server("worldmanager");
    CNotifySession session{lines};
    // GameTextToUtf8 turns the game-code-page bytes into the text given to the session. The
    // session must send those exact input bytes back out.
    Prepare(session, server.Port(), 0, GameTextToUtf8("\xC7\xD1\xFF!\r\n"));
    ASSERT_TRUE(TickUntil(
        {&session}, [&] { return session.GetState() == CNotifySession::kSending; }, 0))
        << session.StatusText();
    m_now += 1000;
    session.Tick(m_now);
    EXPECT_TRUE(WaitUntil([&] {
        return server.Control("received").find("8,16,04c7d1ff2100") != std::string::npos;
    })) << server.Control("received");
}

TEST_F(NotifySessionTest, EachFailureEndsTheSessionWithItsText) {
    struct Case {
        const char* name;
        // A null mode means the session uses closedPort, where no server listens.
        const char* mode;  // how the world manager greets; null: nobody listens
        std::uint32_t stepMs;
        const char* text;
    };
    // The port is chosen once, before any server of the loop is started.
    const int closedPort = UnusedPort();
    const std::vector<Case> cases = {
        {"nobody listens", nullptr, 0, nullptr},
        {"no ready packet", "mode 2 1 drop", 100, "ERROR - Overtime."},
        {"malformed greeting", "mode 2 1 raw 010108", 0, "Packet ERROR!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInServer server("worldmanager");
        if (c.mode) {
            ASSERT_EQ(server.Control(c.mode), "ok");
        }
        const int port = c.mode ? server.Port() : closedPort;
        CNotifySession session{lines};
        Prepare(session, port, 0, "line\r\n");
        ASSERT_TRUE(TickUntil({&session}, [&] { return session.IsFinished(); }, c.stepMs));
        EXPECT_EQ(session.GetState(), CNotifySession::kFailed);
        const std::string text =
            c.text ? c.text : "ERROR - Can't connect!(127.0.0.1:" + std::to_string(port) + ")";
        EXPECT_EQ(session.StatusText(), text);
        // Records starting "8,16" carry notice lines, and no failure may let one reach the server.
        EXPECT_EQ(server.Control("received").find("8,16"), std::string::npos);
    }
}

// Lines split on CRLF, LF or CR, and empty lines are dropped. For example,
// "one\r\n\r\n\r\ntwo\r\n" yields "one" and "two", so CountLines gives 2.
TEST(NoticeLines, CountsOnlyLinesWithText) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"\r\n\r\n", {}},
        {"one", {"one"}},
        {"one\r\n\r\n\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo\rthree", {"one", "two", "three"}},
        {"각\r\n", {"각"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NoticeLines(c.text), c.lines) << c.text;
        EXPECT_EQ(CountLines(c.text), static_cast<int>(c.lines.size())) << c.text;
    }
}

}  // namespace
