// The session base against a stand-in game server, over both transports: the greeting, the
// handshake, the one heartbeat answer, refused and malformed packets, and, on the completion
// port, handlers that run on the owner's thread and see a replaced connection's packets only
// when their session takes them late.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/iocpmanager.h"
#include "foundation/iocpserversession.h"
#include "foundation/msglist.h"
#include "foundation/polledserversession.h"
#include "tests/support/standinserver.h"

namespace {

// What a test session was told, and on which threads.
struct Notes {
    int greetings = 0;
    std::optional<s2s::ConnectionAck> ack;
    int heartbeatAcks = 0;
    std::vector<std::string> refused;
    std::vector<std::thread::id> threads;
};

template <class Transport>
class NotingSession : public Transport {
public:
    using Transport::Transport;
    Notes notes;

private:
    void OnGreeted() override { Note().greetings++; }
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override {
        Note().ack = ack;
        return true;
    }
    bool OnHeartbeatAck(Netcmd, PacketBody) override {
        Note().heartbeatAcks++;
        return true;
    }
    bool OnRefused(Netcmd, const char* name, std::size_t, std::size_t found) override {
        Note().refused.push_back(std::string(name) + "/" + std::to_string(found));
        return true;
    }
    // Every handler goes through here, so each call records the thread it ran on.
    Notes& Note() {
        notes.threads.push_back(std::this_thread::get_id());
        return notes;
    }
};

// Counts overlapping occurrences too, since each search restarts one past the last match.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PolledSession : public ::testing::Test {
protected:
    // Ticks the session, as its owner's timer would, until done holds.
    bool TickUntil(const std::function<bool()>& done) {
        return WaitUntil([&] {
            // A connection still being made is checked first; then whatever arrived is received,
            // and the result is kept in last.
            if (session.ClientState() == CSocket_Client::kConnecting) session.CheckConnect();
            last = session.Receive();
            return done();
        });
    }

    StandInServer server;
    MsgLineStore lines;
    NotingSession<CPolledServerSession> session{lines};
    // Result of the latest Receive, so a test can see how the connection ended.
    CPolledServerSession::Received last = CPolledServerSession::Received::kGoingOn;
};

TEST_F(PolledSession, GreetsAcknowledgesAndAnswersEachHeartbeatOnce) {
    session.ConnectTo("127.0.0.1", server.Port());
    ASSERT_TRUE(TickUntil([&] { return session.IsReady(); }));
    EXPECT_EQ(session.notes.greetings, 1);
    // The first value passed here comes back as the acknowledgement's reference.
    ASSERT_TRUE(session.SendConnection(3, 5));
    ASSERT_TRUE(TickUntil([&] { return session.notes.ack.has_value(); }));
    EXPECT_EQ(session.notes.ack->reference, 3);
    EXPECT_EQ(session.notes.ack->error, 0);

    // The server sends (2, 4), the heartbeat request, and the session must answer with exactly one
    // (2, 5) packet with no body.
    ASSERT_EQ(server.Control("packet 2 4"), "ok");
    ASSERT_TRUE(WaitUntil([&] {
        session.Receive();
        return Count(server.Control("received"), "2,5,-") == 1;
    }));
    EXPECT_EQ(lines.Lines().back(), "Receive - NC_MISC_HEARTBEAT_REQ - OK");
    // A request of the session's own brings the server's acknowledgement back through
    // OnHeartbeatAck.
    ASSERT_TRUE(session.Send(misc::kHeartbeatReq, {}));
    EXPECT_TRUE(TickUntil([&] { return session.notes.heartbeatAcks == 1; }));
}

TEST_F(PolledSession, ARefusedBodyIsSkippedAndAMalformedHeaderEndsTheConnection) {
    session.ConnectTo("127.0.0.1", server.Port());
    ASSERT_TRUE(TickUntil([&] { return session.IsReady(); }));
    // A (2, 3) acknowledgement with a 2-byte body is refused by its size and reported with found
    // 2. It is then skipped without closing the connection.
    ASSERT_EQ(server.Control("packet 2 3 0300"), "ok");
    ASSERT_TRUE(TickUntil([&] { return !session.notes.refused.empty(); }));
    EXPECT_EQ(session.notes.refused, std::vector<std::string>{"NC_MISC_S2SCONNECTION_ACK/2"});
    EXPECT_FALSE(session.notes.ack) << "never decoded";
    EXPECT_EQ(session.ClientState(), CSocket_Client::kConnected);

    // Raw bytes with a length byte of 1, too short for the Netcmd, which the receive buffer
    // rejects. The session then leaves the connected state with kPacketError.
    ASSERT_EQ(server.Control("send 010000"), "ok");
    ASSERT_TRUE(TickUntil([&] { return session.ClientState() != CSocket_Client::kConnected; }));
    EXPECT_EQ(last, CPolledServerSession::Received::kPacketError);
}

// The owner's thread as a test sees it: posted work waits until the test thread runs it.
class OwnerQueue {
public:
    // Gives the session a post function and a wait function. Post queues work under the lock; wait
    // runs queued work on the calling thread until done holds or the timeout passes.
    OwnerThread Thread() {
        return {[this](std::function<void()> fn) {
                    std::lock_guard guard(m_lock);
                    m_posted.push_back(std::move(fn));
                },
                [this](const std::function<bool()>& done, int timeoutMs) {
                    return WaitUntil(
                        [&] {
                            RunPosted();
                            return done();
                        },
                        timeoutMs);
                }};
    }
    // Takes one item at a time and runs it with the lock released, so work that posts more work
    // does not block on the lock.
    void RunPosted() {
        for (;;) {
            std::function<void()> fn;
            {
                std::lock_guard guard(m_lock);
                if (m_posted.empty()) return;
                fn = std::move(m_posted.front());
                m_posted.pop_front();
            }
            fn();
        }
    }
    std::size_t Pending() {
        std::lock_guard guard(m_lock);
        return m_posted.size();
    }

private:
    std::mutex m_lock;
    std::deque<std::function<void()>> m_posted;
};

class CompletionPortSession : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(port.Start(2, true), 2); }
    // TearDown runs before the fixture's members are destroyed, so the port is closed while the
    // session still exists.
    void TearDown() override { port.Close(); }
    // Handlers run only while this waits, because it drains the owner queue on the test thread; it
    // gives up after 10000 ms.
    bool Run(const std::function<bool()>& done) { return owner.Thread().wait(done, 10000); }
    // Connects, has a heartbeat answer come and wait for the owner's thread, and replaces the
    // connection before that thread handles it.
    void ReplaceWithAnAnswerWaiting(CIOCPServerSession& on) {
        ASSERT_TRUE(on.Connect("127.0.0.1", server.Port()));
        ASSERT_TRUE(on.WaitForReady());
        ASSERT_EQ(server.Control("packet 2 5"), "ok");
        // The server's (2, 5) answer now waits in the owner queue without having run; the second
        // Connect replaces the connection it came on.
        ASSERT_TRUE(WaitUntil([&] { return owner.Pending() == 1; }));
        ASSERT_TRUE(on.Connect("127.0.0.1", server.Port()));
        ASSERT_TRUE(on.WaitForReady());
    }

    StandInServer server;
    OwnerQueue owner;
    MsgLineStore lines;
    CIOCP_Manager port;
    // Declared after port and owner, so it is built from them and destroyed before them.
    NotingSession<CIOCPServerSession> session{port, owner.Thread(), lines};
};

TEST_F(CompletionPortSession, HandlersRunOnTheOwnersThreadAndEachConnectionAwaitsItsGreeting) {
    ASSERT_TRUE(session.Connect("127.0.0.1", server.Port()));
    ASSERT_TRUE(session.WaitForReady());
    ASSERT_TRUE(session.SendConnection(0, 4));
    ASSERT_TRUE(Run([&] { return session.notes.ack.has_value(); }));
    // Every handler call so far ran on the test thread, the one draining the owner queue.
    for (std::thread::id thread : session.notes.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());

    // After this mode change the next connection, to a name that must be resolved, never becomes
    // ready.
    ASSERT_EQ(server.Control("mode 2 1 drop"), "ok");
    // A name is looked up while the owner's thread waits.
    ASSERT_TRUE(session.Connect("localhost", server.Port()));
    EXPECT_FALSE(session.IsReady()) << "the last connection's greeting does not count";
    EXPECT_FALSE(session.WaitForReady());
    EXPECT_FALSE(session.IsConnected());
    // The server received only the first connection's (2, 2) packet.
    EXPECT_EQ(server.Control("received"), "ok 2,2,00040800000c00");
}

TEST_F(CompletionPortSession, PacketsOfAReplacedConnectionAreNeverDispatched) {
    ASSERT_NO_FATAL_FAILURE(ReplaceWithAnAnswerWaiting(session));
    // The queued answer belonged to the replaced connection, so no acknowledgement was counted,
    // though the greetings of both connections were.
    EXPECT_EQ(session.notes.heartbeatAcks, 0);
    EXPECT_EQ(session.notes.greetings, 2);

    ASSERT_EQ(server.Control("packet 2 5"), "ok");
    // A new answer on the current connection is dispatched as usual.
    EXPECT_TRUE(Run([&] { return session.notes.heartbeatAcks == 1; }));
}

}  // namespace
