/*
 * Tests of a client session, CIOCP_Process_Socket, whose I/O runs on the worker threads of a
 * CIOCP_Manager, against a local test server driven through text control commands. PacketLog is
 * the session's parser: workers call Parse with the bytes received and Ended when they close the
 * connection, while the test thread reads what it logged under the same mutex. Each test starts
 * the manager with four workers and, in TearDown, checks that the global I/O buffer pool has as
 * many buffers in use as before the test.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/commands/misccommands.h"
#include "foundation/iobufferpool.h"
#include "foundation/iocpmanager.h"
#include "foundation/iocpprocesssocket.h"
#include "tests/support/loopbacklistener.h"
#include "tests/support/standinserver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Received {
    Netcmd netcmd;
    Bytes body;
    // The defaulted comparison lets whole logs be compared with EXPECT_EQ.
    bool operator==(const Received&) const = default;
};

// A parser that keeps every packet but the greeting, which it only notes.
class PacketLog : public CPacketParser {
public:
    // Hands on every whole packet already in the receive packet. An IsComplete of 2 makes Parse
    // answer 0, which the oversized-packet test expects to end the connection; otherwise the
    // partial rest is kept with Compact and Parse answers 1.
    int Parse(CIOCP_Process_Socket& session) override {
        CPacket& packet = session.GetRecvPacket();
        int complete;
        while ((complete = packet.IsComplete()) == 1) {
            Keep(packet);
            packet.Next();
        }
        if (complete == 2) return 0;
        packet.Compact();
        return 1;
    }

    // The worker closed the connection: noted with the number of packets kept before.
    void Ended(CIOCP_Process_Socket&) override {
        std::lock_guard guard(m_lock);
        // The count lets a test check that Ended came after all the packets before the close.
        m_ends.push_back(m_packets.size());
    }

    std::vector<Received> Packets() {
        std::lock_guard guard(m_lock);
        return m_packets;
    }
    std::size_t Count() {
        std::lock_guard guard(m_lock);
        return m_packets.size();
    }
    bool Greeted() {
        std::lock_guard guard(m_lock);
        return m_greeted;
    }
    void ForgetGreeting() {
        std::lock_guard guard(m_lock);
        m_greeted = false;
    }
    std::vector<std::size_t> Ends() {
        std::lock_guard guard(m_lock);
        return m_ends;
    }

private:
    void Keep(const CPacket& packet) {
        std::lock_guard guard(m_lock);
        // The server's ready greeting is only noted, so counts and logs hold just the answers a
        // test waits for.
        if (packet.GetNetcmd() == misc::kReady) {
            m_greeted = true;
            return;
        }
        // GetLength counts two bytes more than the body, so they are taken off to get the body
        // alone.
        m_packets.push_back({packet.GetNetcmd(),
                             Bytes(packet.GetBody(), packet.GetBody() + packet.GetLength() - 2)});
    }

    std::mutex m_lock;
    std::vector<Received> m_packets;
    std::vector<std::size_t> m_ends;
    bool m_greeted = false;
};

// Bytes depend on both index and size (size 7 gives 7, 38, 69, ...), so a shifted byte or a
// mixed-up packet shows as a difference.
Bytes Body(std::size_t size) {
    Bytes body(size);
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(i * 31 + size);
    return body;
}

// The bytes as they travel: with five bytes of framing, a body of 8188 makes the 8193 bytes
// checked below.
Bytes Wire(const Received& packet) {
    CPacket built;
    built.Build(packet.netcmd, static_cast<std::uint32_t>(packet.body.size()), packet.body.data());
    return Bytes(built.GetBuffer(), built.GetBuffer() + built.GetTotalSize());
}

// Two lowercase digits per byte, so {3, 13} reads "030d"; the server's control commands take bytes
// in this form.
std::string Hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

class IOCPSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the workers start, so the check in TearDown covers every buffer the test
        // and its workers take.
        m_inUseBefore = g_IOBufferPool.InUseCount();
        ASSERT_EQ(m_manager.Start(4, true), 4);
        m_session.SetParser(&m_log);
    }
    void TearDown() override {
        m_manager.Close();
        m_session.Disconnect();
        EXPECT_EQ(g_IOBufferPool.InUseCount(), m_inUseBefore) << "every I/O buffer came back";
    }

    // Sending waits for the greeting, so no test sends before the server has taken the connection.
    void ConnectReady() {
        ASSERT_EQ(m_session.Connect("127.0.0.1", m_server.Port(), &m_manager), 1);
        ASSERT_TRUE(WaitUntil([&] { return m_log.Greeted(); })) << "no ready packet";
    }
    bool Closed() {
        return WaitUntil([&] { return !m_session.IsConnected(); });
    }

    StandInServer m_server;
    CIOCP_Manager m_manager;
    PacketLog m_log;
    CIOCP_Process_Socket m_session;
    int m_inUseBefore = 0;
};

struct Exchange {
    const char* name;
    Received request;
    Received answer;
};

TEST_F(IOCPSessionTest, ConnectsIsGreetedAndGetsTheServersAnswers) {
    ConnectReady();
    // Each request goes out alone and the log is waited on to grow by one, so each answer is
    // matched to its own request.
    const Exchange exchanges[] = {
        {"connection request from slot 3 to a world manager",
         {MakeNetcmd(2, 2), {3, 5, 8, 0, 0, 13, 0}},
         {MakeNetcmd(2, 3), {3, 0, 0}}},
        {"connection request from slot 0 to a login server",
         {MakeNetcmd(2, 2), {0, 4, 8, 0, 0, 12, 0}},
         {MakeNetcmd(2, 3), {0, 0, 0}}},
        {"heartbeat", {MakeNetcmd(2, 4), {}}, {MakeNetcmd(2, 5), {}}},
    };
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(exchange.name);
        std::size_t before = m_log.Count();
        CPacket request;
        request.Build(exchange.request.netcmd,
                      static_cast<std::uint32_t>(exchange.request.body.size()),
                      exchange.request.body.data());
        ASSERT_EQ(m_session.SendPacket(request), 1);
        ASSERT_TRUE(WaitUntil([&] { return m_log.Count() == before + 1; }));
        EXPECT_EQ(m_log.Packets().back(), exchange.answer);
    }
    // The server lists every request it got as netcmd pair and body in hex, with "-" for an empty
    // body.
    EXPECT_EQ(m_server.Control("received"), "ok 2,2,03050800000d00 2,2,00040800000c00 2,4,-");
}

TEST_F(IOCPSessionTest, TakesPacketsApartWhereverTheStreamIsSplit) {
    ConnectReady();
    std::vector<Received> packets;
    Bytes stream;
    // The netcmd carries the size, so each of the six packets can be told apart.
    for (std::size_t size : {0, 1, 7, 253, 254, 1000}) {
        packets.push_back({MakeNetcmd(10, static_cast<int>(size % 1024)), Body(size)});
        Bytes wire = Wire(packets.back());
        stream.insert(stream.end(), wire.begin(), wire.end());
    }
    std::vector<Received> expected;
    // Each round sends the same stream cut into pieces of the first number of bytes, so expected
    // grows by six packets per round.
    for (const char* chunking : {"1 0", "2 0", "3 0", "5 1", "254 1", "1000 1"}) {
        SCOPED_TRACE(chunking);
        expected.insert(expected.end(), packets.begin(), packets.end());
        ASSERT_EQ(m_server.Control("send " + Hex(stream) + " " + chunking), "ok");
        ASSERT_TRUE(WaitUntil([&] { return m_log.Count() >= expected.size(); }));
        EXPECT_EQ(m_log.Packets(), expected);
    }
    EXPECT_TRUE(m_session.IsConnected());
}

TEST_F(IOCPSessionTest, TakesAPacketOfTheWholeBufferAndClosesOnOneByteMore) {
    ConnectReady();
    // A body of 8187 plus five bytes of framing fills the 8192 bytes of a receive buffer exactly;
    // sent in pieces of 4096.
    std::vector<Received> expected = {{MakeNetcmd(2, 9), Body(100)},
                                      {MakeNetcmd(2, 10), Body(8187)},
                                      {MakeNetcmd(2, 11), Body(3)}};
    Bytes stream;
    for (const Received& packet : expected) {
        Bytes wire = Wire(packet);
        stream.insert(stream.end(), wire.begin(), wire.end());
    }
    ASSERT_EQ(m_server.Control("send " + Hex(stream) + " 4096 1"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return m_log.Count() >= expected.size(); }));
    EXPECT_EQ(m_log.Packets(), expected);

    Bytes oversized = Wire({MakeNetcmd(2, 12), Body(8188)});
    ASSERT_EQ(oversized.size(), 8193u);
    ASSERT_EQ(m_server.Control("send " + Hex(oversized)), "ok");
    EXPECT_TRUE(Closed()) << "an 8193-byte packet cannot fit any receive buffer";
    EXPECT_EQ(m_log.Count(), expected.size());
    // Ended comes once, after the three packets.
    EXPECT_TRUE(WaitUntil([&] { return m_log.Ends() == std::vector{expected.size()}; }));
}

// The parser learns of every end but the owner's own, after the packets that came before it.
TEST_F(IOCPSessionTest, ClosesWhenTheServerGoes) {
    const Received whole{MakeNetcmd(2, 9), Body(40)};
    std::vector<std::size_t> ends;
    for (const char* ending : {"close", "reset"}) {
        SCOPED_TRACE(ending);
        ConnectReady();
        Bytes stream = Wire(whole);
        // Twenty bytes of a packet that never finishes follow the whole one.
        stream.resize(stream.size() + 20);
        ASSERT_EQ(m_server.Control("send " + Hex(stream)), "ok");
        ASSERT_EQ(m_server.Control(ending), "ok");
        EXPECT_TRUE(Closed());
        ends.push_back(m_log.Count());
        EXPECT_TRUE(WaitUntil([&] { return m_log.Ends() == ends; }));
        EXPECT_EQ(m_log.Packets().back(), whole) << "half a packet is never handed on";
        // The next ConnectReady must wait for the new connection's own greeting.
        m_log.ForgetGreeting();
    }
    ConnectReady();
    // A Disconnect by the session's owner does not call Ended; the pause gives workers time to
    // show that no further end is logged.
    m_session.Disconnect();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(m_log.Ends(), ends);
}

TEST_F(IOCPSessionTest, RefusedConnection) {
    EXPECT_EQ(m_session.Connect("127.0.0.1", UnusedPort(), &m_manager), 0);
    EXPECT_FALSE(m_session.IsConnected());
    EXPECT_EQ(m_session.Connect("not an address", m_server.Port(), &m_manager), 0);
    // Neither the local host behind 0.0.0.0 nor a port cut to 16 bits is dialled.
    EXPECT_EQ(m_session.Connect("0.0.0.0", m_server.Port(), &m_manager), 0);
    // If the port were cut to 16 bits it would name the server's own port and reach it; the
    // connection count below shows it did not.
    EXPECT_EQ(m_session.Connect("127.0.0.1", m_server.Port() + 65536, &m_manager), 0);
    EXPECT_EQ(m_server.Stat("connections"), 0);
}

TEST_F(IOCPSessionTest, DeliversEveryByteToAServerThatReadsSlowly) {
    ConnectReady();
    ASSERT_EQ(m_server.Control("reading off"), "ok");
    constexpr int kPackets = 4000;
    // 4000 packets of 1005 bytes each (1000 of body, 5 of framing) make the 4,020,000 bytes
    // checked below.
    Received packet{MakeNetcmd(10, 50), Body(1000)};
    CPacket built;
    built.Build(packet.netcmd, 1000, packet.body.data());
    for (int i = 0; i < kPackets; ++i) ASSERT_EQ(m_session.SendPacket(built), 1);
    // With the server not reading, the socket cannot take everything, so writes stay queued in the
    // session.
    EXPECT_GT(m_session.GetSocket().GetPendingWrite(), 0u) << "the writes backed up";
    ASSERT_EQ(m_server.Control("reading on"), "ok");
    EXPECT_TRUE(WaitUntil([&] { return m_server.Stat("packets") == kPackets; }, 30000));
    EXPECT_EQ(m_server.Stat("bytes"), kPackets * 1005L);
    // A broken packet would have made the server close its side; one connection still open means
    // none was found.
    EXPECT_EQ(m_server.Stat("open"), 1) << "the server found no broken packet";
    EXPECT_TRUE(WaitUntil([&] { return m_session.GetSocket().GetPendingWrite() == 0; }));
}

// Tiny socket buffers on both ends cut each gathered write of many queued buffers short, within
// a buffer as often as between two: every send must go on from exactly the byte where the
// last one stopped.
TEST_F(IOCPSessionTest, WritesCutShortBySmallSocketBuffersLoseNoByteAndKeepTheOrder) {
    const int small = 4096;
    LoopbackListener listener(1, small);
    ASSERT_EQ(m_session.Connect("127.0.0.1", listener.Port(), &m_manager), 1);
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    const int sessionSocket = m_session.GetSocket().GetSocketNumber();
    // Both ends' buffers are cut to 4096 bytes, so a gathered write often sends only part of what
    // it was given.
    setsockopt(sessionSocket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    // Lost bytes end the read below with a failure instead of a hang.
    timeval patience{10, 0};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    Bytes expected;
    for (int i = 0; i < 3000; ++i) {
        // Bodies from 0 to 699 bytes make packets end at every kind of place within a buffer.
        Received packet{MakeNetcmd(10, i % 1024), Body(static_cast<std::size_t>(i % 700))};
        Bytes wire = Wire(packet);
        expected.insert(expected.end(), wire.begin(), wire.end());
        CPacket built;
        built.Build(packet.netcmd, static_cast<std::uint32_t>(packet.body.size()),
                    packet.body.data());
        ASSERT_EQ(m_session.SendPacket(built), 1);
    }
    EXPECT_GT(m_session.GetSocket().GetPendingWrite(), 16 * IOBuffer::kDataSize)
        << "more is queued than one write carries";

    Bytes got;
    std::uint8_t chunk[1000];
    // The loop ends once all bytes are in, or on close or the ten-second timeout, where recv
    // answers 0 or less.
    for (ssize_t n; got.size() < expected.size() && (n = recv(peer, chunk, sizeof chunk, 0)) > 0;)
        got.insert(got.end(), chunk, chunk + n);
    ASSERT_EQ(got.size(), expected.size());
    // The sizes are already equal, so mismatch can walk both; the position tells where the order
    // or a byte first went wrong.
    auto wrong = std::mismatch(got.begin(), got.end(), expected.begin()).first;
    EXPECT_TRUE(wrong == got.end()) << "first wrong byte at " << (wrong - got.begin());
    EXPECT_TRUE(WaitUntil([&] { return m_session.GetSocket().GetPendingWrite() == 0; }));
    ::close(peer);
}

TEST_F(IOCPSessionTest, StopsWhileSessionsAreBusyWithoutLeaksOrDeadlock) {
    constexpr int kSessions = 8;
    std::vector<std::unique_ptr<PacketLog>> logs;
    std::vector<std::unique_ptr<CIOCP_Process_Socket>> sessions;
    CPacket heartbeat;
    heartbeat.Build(MakeNetcmd(2, 4), 0, nullptr);
    // Each session has its own log, since a parser records one connection's packets.
    for (int i = 0; i < kSessions; ++i) {
        logs.push_back(std::make_unique<PacketLog>());
        sessions.push_back(std::make_unique<CIOCP_Process_Socket>());
        sessions[i]->SetParser(logs[i].get());
        ASSERT_EQ(sessions[i]->Connect("127.0.0.1", m_server.Port(), &m_manager), 1);
    }
    // 8 sessions times 500 heartbeats keep the workers busy with 4000 requests and their answers
    // while Close runs.
    for (int round = 0; round < 500; ++round)
        for (auto& session : sessions) session->SendPacket(heartbeat);
    ASSERT_TRUE(WaitUntil([&] { return logs[0]->Count() > 0; })) << "answers are flowing";
    m_manager.Close();
    // Close leaves no worker running.
    EXPECT_EQ(m_manager.GetWorkerCount(), 0);
    // The sessions are destroyed only after the workers stopped; TearDown then checks that their
    // buffers all came back.
    sessions.clear();
}

}  // namespace
