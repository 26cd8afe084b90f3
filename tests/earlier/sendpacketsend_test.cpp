// Both send members that take a fixed-buffer packet put its wire bytes on a real loopback
// connection: one short and one long packet through the plain client and through the
// completion-port session.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "earlier/server/iocpprocesssocket.h"
#include "earlier/server/sendpacket.h"
#include "earlier/server/socketclient.h"
#include "foundation/iocpmanager.h"
#include "tests/support/loopbacklistener.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr Netcmd kNetcmd = MakeNetcmd(10, 36);

Bytes Body(std::size_t size) {
    Bytes body(size);
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return body;
}

// The packet as the wire carries it, written out by hand: the short form's length byte, or
// the long form's marker 0 and u16 length; then the Netcmd and the body.
Bytes Wire(const Bytes& body) {
    const std::size_t length = body.size() + 2;
    Bytes wire;
    if (length < 256) {
        wire.push_back(static_cast<std::uint8_t>(length));
    } else {
        wire = {0, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8)};
    }
    wire.push_back(static_cast<std::uint8_t>(kNetcmd));
    wire.push_back(static_cast<std::uint8_t>(kNetcmd >> 8));
    wire.insert(wire.end(), body.begin(), body.end());
    return wire;
}

// Reads exactly count bytes from the peer's side; fewer when the connection ends or stays
// silent for ten seconds.
Bytes ReadFrom(int peer, std::size_t count) {
    timeval limit{10, 0};
    setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    Bytes bytes(count);
    std::size_t got = 0;
    while (got < count) {
        const ssize_t n = ::recv(peer, bytes.data() + got, count - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

struct Sender {
    const char* name;
    // Connects to the port, sends the packet, runs receive while the connection lives and
    // answers the send member's result.
    std::function<int(int port, const CSendPacket& packet, const std::function<void()>& receive)>
        send;
};

// The checks of both senders: each packet arrives whole, byte for byte, in order.
void ExpectPacketsArrive(const Sender& sender) {
    SCOPED_TRACE(sender.name);
    for (std::size_t size : {3u, 300u}) {
        SCOPED_TRACE(size);
        LoopbackListener peer;
        const Bytes body = Body(size);
        CSendPacket packet;
        packet.ID(kNetcmd, static_cast<std::uint32_t>(body.size()), body.data());
        const auto receive = [&] {
            const int connection = peer.Accept();
            ASSERT_GE(connection, 0);
            const Bytes expected = Wire(body);
            EXPECT_EQ(ReadFrom(connection, expected.size()), expected);
            ::close(connection);
        };
        EXPECT_EQ(sender.send(peer.Port(), packet, receive), 1);
    }
}

TEST(SendPacketSend, ThePlainClientSendsThePacketBytes) {
    ExpectPacketsArrive({"plain client", [](int port, const CSendPacket& packet,
                                                    const std::function<void()>& receive) {
                             Earlier::CSocket_Client client;
                             client.Create();
                             client.ConnectTo("127.0.0.1", port);
                             // A loopback connection completes once the listener's backlog
                             // holds it, accepted or not.
                             while (client.GetState() == CSocket_Client::kConnecting)
                                 client.CheckConnect();
                             if (client.GetState() != CSocket_Client::kConnected) return -1;
                             const int result = client.SendPacket(packet);
                             // Anything the system could not take at once goes with the next
                             // call.
                             while (client.GetUnsentSize() > 0) client.Send(nullptr, 0);
                             receive();
                             return result;
                         }});
}

TEST(SendPacketSend, TheCompletionPortSessionQueuesThePacketBytes) {
    ExpectPacketsArrive({"completion-port session", [](int peer, const CSendPacket& packet,
                                                       const std::function<void()>& receive) {
                             // Declared after the session, the port stops its workers before
                             // the session goes: the peer's close may still be in a worker's
                             // hands when the lambda returns.
                             Earlier::CIOCP_Process_Socket session;
                             CIOCP_Manager port;
                             if (port.Start(1, true) != 1) return -1;
                             if (session.Connect("127.0.0.1", peer, &port) != 1) return -1;
                             const int result = session.SendPacket(packet);
                             receive();
                             return result;
                         }});
}

}  // namespace
