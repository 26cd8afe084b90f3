/*
 * Tests CSocket_Client against a StandInServer that greets, answers requests and can be told to
 * stop reading or to close. It also uses a SilentPort that never completes a connection.
 * NextPacket reads received data the way a timer would: it polls RecvPacket until the client's
 * receive CPacket holds a whole packet, copies out its Netcmd and body, then calls Next and
 * Compact to drop it. The tests cover a greeted and answered round trip, refused addresses, a
 * five-second connect timeout driven by a fake clock, and sends kept back while the server does
 * not read.
 */
#include "foundation/socketclient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/silentport.h"
#include "tests/support/standinserver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Polls the client the way a timer does until a whole packet is in; answers its Netcmd and body.
bool NextPacket(CSocket_Client& client, Netcmd& netcmd, Bytes& body) {
    // The reference is to the client's own receive packet, the same object that RecvPacket fills,
    // so progress shows up here.
    CPacket& packet = client.GetRecvPacket();
    // Stops waiting once a packet is complete or once RecvPacket reports failure, such as a closed
    // connection. The next line tells the two apart.
    bool complete = WaitUntil([&] { return packet.IsComplete() == 1 || !client.RecvPacket(); });
    if (!complete || packet.IsComplete() != 1) return false;
    netcmd = packet.GetNetcmd();
    // GetLength counts two bytes more than the body, so only GetLength() - 2 bytes are copied out
    // as the body.
    body.assign(packet.GetBody(), packet.GetBody() + packet.GetLength() - 2);
    // Next steps past the packet just read, and Compact drops its bytes, so the next call starts
    // at the following packet.
    packet.Next();
    packet.Compact();
    return true;
}

// ConnectTo answers 1 when the connection completes at once. Otherwise CheckConnect is polled
// until the state leaves kConnecting, and only kConnected counts as connected.
bool Connected(CSocket_Client& client, int port) {
    if (client.ConnectTo("127.0.0.1", port) == 1) return true;
    WaitUntil([&] { return client.CheckConnect() != CSocket_Client::kConnecting; });
    return client.GetState() == CSocket_Client::kConnected;
}

// The server's first packet, sent on connect, carries Netcmd (2, 1).
TEST(CSocketClientTest, ConnectsIsGreetedAndIsAnswered) {
    StandInServer server;
    CSocket_Client client;
    ASSERT_TRUE(Connected(client, server.Port()));
    Netcmd netcmd = 0;
    Bytes body;
    ASSERT_TRUE(NextPacket(client, netcmd, body));
    EXPECT_EQ(netcmd, MakeNetcmd(2, 1));

    std::uint32_t count = 99;
    // A zero-byte Recv answers 1 and writes 0 to count, preset to 99 to prove the write, and it
    // leaves the connection open.
    EXPECT_EQ(client.Recv(body.data(), 0, count), 1) << "nothing to read";
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(client.GetState(), CSocket_Client::kConnected);

    const std::uint8_t request[] = {7, 5, 8, 0, 0, 13, 0};
    CPacket packet;
    // A 7-byte request under Netcmd (2, 2) is answered with Netcmd (2, 3) and the 3-byte body {7,
    // 0, 0}.
    ASSERT_EQ(client.SendPacket(packet.Build(MakeNetcmd(2, 2), sizeof request, request)), 1);
    ASSERT_TRUE(NextPacket(client, netcmd, body));
    EXPECT_EQ(netcmd, MakeNetcmd(2, 3));
    EXPECT_EQ(body, (Bytes{7, 0, 0}));

    // After the server closes its side, RecvPacket answers 0 and the client moves to kClosed.
    ASSERT_EQ(server.Control("close"), "ok");
    EXPECT_TRUE(WaitUntil([&] { return client.RecvPacket() == 0; }));
    EXPECT_EQ(client.GetState(), CSocket_Client::kClosed);
}

// A refused connect ends in kTimedOut, the same state a timeout gives, and never in kConnected.
TEST(CSocketClientTest, ARefusedConnectionIsNeverReportedConnected) {
    CSocket_Client client;
    EXPECT_FALSE(Connected(client, UnusedPort()));
    EXPECT_EQ(client.GetState(), CSocket_Client::kTimedOut);
}

TEST(CSocketClientTest, AnAddressThatNamesNoServerIsRefusedAtOnce) {
    StandInServer server;
    const int port = server.Port();
    const std::pair<const char*, int> cases[] = {
        {"localhost", port}, {"0.0.0.0", port},           {"127.0.0", port},
        {"", port},          {"127.0.0.1", port + 65536}, {"127.0.0.1", 0},
    };
    for (const auto& [address, number] : cases) {
        SCOPED_TRACE(std::string(address) + ":" + std::to_string(number));
        CSocket_Client client;
        EXPECT_EQ(client.ConnectTo(address, number), 0);
        EXPECT_EQ(client.GetState(), CSocket_Client::kTimedOut);
    }
    // The server counted no connections, so none of these addresses reached it.
    EXPECT_EQ(server.Stat("connections"), 0);
}

// The fake clock's current value, handed to the client through SetClock. It is atomic so that
// reads from another thread see the test's stores.
std::atomic<std::uint32_t> g_now{0};
std::uint32_t FakeNow() { return g_now.load(); }

// The connect starts at clock 1000. At 5999, which is 4999 later, it is still connecting, and at
// 6000 it has timed out, so the limit is 5000 clock units.
TEST(CSocketClientTest, APendingConnectTimesOutAfterFiveSeconds) {
    SilentPort silent;
    const int port = silent.Port();
    CSocket_Client::SetClock(&FakeNow);
    g_now = 1000;
    CSocket_Client client;
    EXPECT_EQ(client.ConnectTo("127.0.0.1", port), 0);
    EXPECT_EQ(client.GetState(), CSocket_Client::kConnecting);
    g_now = 1000 + 4999;
    EXPECT_EQ(client.CheckConnect(), CSocket_Client::kConnecting);
    g_now = 1000 + 5000;
    EXPECT_EQ(client.CheckConnect(), CSocket_Client::kTimedOut);
    // The clock hook is class-wide. The checks above are EXPECTs rather than ASSERTs, so this
    // reset runs even when one of them fails.
    CSocket_Client::SetClock(nullptr);
}

TEST(CSocketClientTest, KeepsWhatTheSystemCannotTakeAndSendsItLater) {
    StandInServer server;
    CSocket_Client client;
    ASSERT_TRUE(Connected(client, server.Port()));
    // With the server not reading, 3000 packets of 1000 bytes each outgrow what the system will
    // buffer. SendPacket still answers 1 for each, and the rest is kept as unsent.
    ASSERT_EQ(server.Control("reading off"), "ok");
    constexpr int kPackets = 3000;
    Bytes body(1000, 0x42);
    CPacket packet;
    packet.Build(MakeNetcmd(10, 50), 1000, body.data());
    for (int i = 0; i < kPackets; ++i) ASSERT_EQ(client.SendPacket(packet), 1);
    EXPECT_GT(client.GetUnsentSize(), 0u);
    EXPECT_EQ(client.GetState(), CSocket_Client::kConnected);

    ASSERT_EQ(server.Control("reading on"), "ok");
    // Only RecvPacket is called while waiting, so the kept bytes are sent from within these polls
    // until GetUnsentSize reaches 0.
    EXPECT_TRUE(WaitUntil([&] { return client.RecvPacket() && client.GetUnsentSize() == 0; }));
    EXPECT_TRUE(WaitUntil([&] { return server.Stat("packets") == kPackets; }));
    // Each packet reaches the server as 1005 bytes, 5 more than its body, so 3000 packets make
    // 3,015,000 bytes.
    EXPECT_EQ(server.Stat("bytes"), kPackets * 1005L);
    // The connection is still the one open connection after the backlog drains.
    EXPECT_EQ(server.Stat("open"), 1);
}

}  // namespace
