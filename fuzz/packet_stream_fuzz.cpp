// Feeds random byte streams, cut into random pieces, through a session's receive path on a real
// loopback connection, framing and dispatch through the department tables included, and checks
// that the session's handlers see exactly what the tables say they should of the packets that a
// plain receive buffer takes out of the same bytes.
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

#include "foundation/commands/korvixcommands.h"
#include "foundation/iocpmanager.h"
#include "foundation/iocpserversession.h"
#include "foundation/msglist.h"
#include "fuzz/fuzzsetup.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What reached the session: a handler's call with the body it got, or a refused body's size.
struct Event {
    char kind;  // 'H' handled, 'R' refused
    Netcmd netcmd;
    Bytes body;
    bool operator==(const Event&) const = default;
};

// A session whose every handler notes what it was given and lets the connection go on.
class NotingSession : public CIOCPServerSession, public KorvixCommands {
public:
    NotingSession(CIOCP_Manager& port, MsgList& msgs)
        : CIOCPServerSession(port,
                             {[](std::function<void()> fn) { fn(); },
                              [](const std::function<bool()>& done, int) { return done(); }},
                             msgs) {
        Serve(KorvixCommands::Table(), static_cast<KorvixCommands&>(*this));
    }
    std::vector<Event> Take() {
        std::lock_guard guard(m_lock);
        return std::move(m_events);
    }

private:
    bool Note(char kind, Netcmd netcmd, Bytes body) {
        std::lock_guard guard(m_lock);
        m_events.push_back({kind, netcmd, std::move(body)});
        return true;
    }
    bool Handled(Netcmd netcmd, PacketBody body) {
        return Note('H', netcmd, Bytes(body.begin(), body.end()));
    }
    void OnGreeted() override { Note('H', misc::kReady, {}); }
    bool OnAcknowledged(const s2s::ConnectionAck& ack) override {
        return Note('H', misc::kConnectionAck,
                    {ack.reference, static_cast<std::uint8_t>(ack.error),
                     static_cast<std::uint8_t>(ack.error >> 8)});
    }
    bool OnRefused(Netcmd netcmd, const char*, std::size_t, std::size_t found) override {
        return Note('R', netcmd, Bytes(found));
    }
    bool OnHeartbeatAck(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnPingResult(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnConnectList(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnBrief(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnUserLimit(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnRating(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnLogonTimes(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnStatistics(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnCharacterDelete(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnFindUser(Netcmd n, PacketBody b) override { return Handled(n, b); }
    bool OnKickUser(Netcmd n, PacketBody b) override { return Handled(n, b); }

    std::mutex m_lock;
    std::vector<Event> m_events;
};

// What the tables make of one packet: nothing for an unknown command, a command the console
// only sends, or the heartbeat request (answered by the session itself).
template <class Listener>
bool Expect(const CommandTable<Listener>& table, Netcmd netcmd, const Bytes& body,
            std::vector<Event>& events) {
    const NetCommand<Listener>* command = table.Find(netcmd);
    if (!command) return false;
    if (!command->handle || netcmd == misc::kHeartbeatReq) return true;
    if (body.size() < command->minBody)
        events.push_back({'R', netcmd, Bytes(body.size())});
    else if (netcmd == misc::kReady)
        events.push_back({'H', netcmd, {}});
    else if (netcmd == misc::kConnectionAck)
        events.push_back({'H', netcmd, Bytes(body.begin(), body.begin() + 3)});
    else
        events.push_back({'H', netcmd, body});
    return true;
}

// What the receive path must hand on: the receive buffer filled as far as it has room, complete
// packets taken out, until the stream ends, a header is invalid or the buffer stays full.
std::vector<Event> Expected(const std::uint8_t* data, std::size_t size) {
    std::vector<Event> events;
    CPacket packet;
    std::size_t at = 0;
    while (at < size) {
        std::size_t piece = std::min(size - at, static_cast<std::size_t>(packet.GetFreeSize()));
        packet.Append(data + at, static_cast<std::uint32_t>(piece));
        at += piece;
        int complete;
        while ((complete = packet.IsComplete()) == 1) {
            const Netcmd netcmd = packet.GetNetcmd();
            const Bytes body(packet.GetBody(), packet.GetBody() + packet.GetLength() - 2);
            if (!Expect(MiscCommands::Table(), netcmd, body, events))
                Expect(KorvixCommands::Table(), netcmd, body, events);
            packet.Next();
        }
        if (complete == 2) break;
        packet.Compact();
        if (packet.GetFreeSize() == 0) break;
    }
    return events;
}

struct Loopback {
    Loopback() {
        KeepDebugLogOffTheDisk();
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
    }
    int listener;
    int port;
    CIOCP_Manager manager;
    MsgLineStore lines;
    NotingSession session{manager, lines};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Loopback* loopback = new Loopback;
    if (size == 0) return 0;
    std::size_t chunk = 1 + data[0] * 37 % 4099;
    ++data;
    --size;

    if (!loopback->session.Connect("127.0.0.1", loopback->port)) std::abort();
    int peer = accept4(loopback->listener, nullptr, nullptr, SOCK_CLOEXEC);
    int on = 1;
    setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    for (std::size_t at = 0; at < size; at += chunk)
        if (::send(peer, data + at, std::min(chunk, size - at), MSG_NOSIGNAL) < 0) break;
    ::shutdown(peer, SHUT_WR);
    while (loopback->session.IsConnected())
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    ::close(peer);

    if (loopback->session.Take() != Expected(data, size)) std::abort();
    return 0;
}
