// Feeds random byte streams, cut into random pieces, through a session's receive path on a real
// loopback connection, and checks that the session hands on exactly the packets that a plain
// receive buffer takes out of the same bytes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/iocpmanager.h"
#include "foundation/iocpprocesssocket.h"
#include "foundation/protocolfunctiontemplete.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Taken(CPacket& packet) {
    Bytes netcmdAndBody(packet.GetNetcmdPtr(), packet.GetNetcmdPtr() + packet.GetLength());
    return netcmdAndBody;
}

class PacketLog : public CPacketParser {
public:
    PacketLog() : m_table(*this, &PacketLog::Keep) {}
    int Parse(CIOCP_Process_Socket& session) override { return m_table.pft_Parse(session); }
    std::vector<Bytes> Take() {
        std::lock_guard guard(m_lock);
        return std::move(m_packets);
    }

private:
    int Keep(const std::uint8_t*, int, CIOCP_Process_Socket* session) {
        std::lock_guard guard(m_lock);
        m_packets.push_back(Taken(session->GetRecvPacket()));
        return 1;
    }
    PROTOCOLFUNCTIONTEMPLETE<PacketLog> m_table;
    std::mutex m_lock;
    std::vector<Bytes> m_packets;
};

// What the receive path must hand on: the receive buffer filled as far as it has room, complete
// packets taken out, until the stream ends, a header is invalid or the buffer stays full.
std::vector<Bytes> Expected(const std::uint8_t* data, std::size_t size) {
    std::vector<Bytes> packets;
    CPacket packet;
    std::size_t at = 0;
    while (at < size) {
        std::size_t piece = std::min(size - at, static_cast<std::size_t>(packet.GetFreeSize()));
        packet.Append(data + at, static_cast<std::uint32_t>(piece));
        at += piece;
        int complete;
        while ((complete = packet.IsComplete()) == 1) {
            packets.push_back(Taken(packet));
            packet.Next();
        }
        if (complete == 2) break;
        packet.Compact();
        if (packet.GetFreeSize() == 0) break;
    }
    return packets;
}

struct Loopback {
    Loopback() {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            listen(listener, 16) != 0)
            std::abort();
        getsockname(listener, reinterpret_cast<sockaddr*>(&at), &length);
        port = ntohs(at.sin_port);
        if (manager.Start(1, true) != 1) std::abort();
        session.SetParser(&log);
    }
    int listener;
    int port;
    CIOCP_Manager manager;
    PacketLog log;
    CIOCP_Process_Socket session;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loopback* loopback = new Loopback;
    if (size == 0) return 0;
    std::size_t chunk = 1 + data[0] * 37 % 4099;
    ++data;
    --size;

    if (loopback->session.Connect("127.0.0.1", loopback->port, &loopback->manager) != 1)
        std::abort();
    int peer = accept4(loopback->listener, nullptr, nullptr, SOCK_CLOEXEC);
    int on = 1;
    setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    for (std::size_t at = 0; at < size; at += chunk)
        if (::send(peer, data + at, std::min(chunk, size - at), MSG_NOSIGNAL) < 0) break;
    ::shutdown(peer, SHUT_WR);
    while (loopback->session.IsConnected()) std::this_thread::sleep_for(std::chrono::microseconds(50));
    ::close(peer);

    if (loopback->log.Take() != Expected(data, size)) std::abort();
    return 0;
}
