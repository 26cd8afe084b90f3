// Throughput of one million small packets sent through a completion-port session to an echo
// session and back, against the same bytes sent through plain blocking sockets in 8 KiB
// writes and echoed back, round by round; the ratio is the baseline's time over the session's.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/benchreport.h"
#include "foundation/commands/misccommands.h"
#include "foundation/iocpmanager.h"
#include "foundation/iocpprocesssocket.h"
#include "platform/net/completionport.h"

namespace {

constexpr int kPackets = 1000000;
constexpr int kRounds = 7;
constexpr std::uint32_t kBody = 8;
constexpr std::size_t kPacketSize = kBody + 3;
constexpr std::size_t kTotalBytes = kPackets * kPacketSize;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

struct Listener {
    Listener() {
        socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (bind(socket, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(socket, 4) != 0)
            std::abort();
        getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length);
        port = ntohs(at.sin_port);
    }
    ~Listener() { ::close(socket); }
    int Accept() const { return accept4(socket, nullptr, nullptr, SOCK_CLOEXEC); }
    int socket;
    int port;
};

// Every socket of both runs sends at once: with Nagle's delay the echo's small writes would
// meet the delayed acknowledgements, and either run could stall for tens of milliseconds.
void NoDelay(int socket) {
    int one = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int ConnectBlocking(int port) {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) std::abort();
    return sock;
}

// Counts the packets that come back to the sending session, and wakes whoever waits for all
// of them (the baseline's receiver waits in recv, not by polling, and so does this).
class Counter : public CPacketParser {
public:
    int Parse(CIOCP_Process_Socket& session) override {
        CPacket& packet = session.GetRecvPacket();
        int parsed = 0;
        while (packet.IsComplete() == 1) {
            packet.Next();
            ++parsed;
        }
        packet.Compact();
        if (packets.fetch_add(parsed) + parsed >= kPackets) packets.notify_all();
        return 1;
    }
    void WaitForAll() {
        for (int seen = packets.load(); seen < kPackets; seen = packets.load()) packets.wait(seen);
    }
    std::atomic<int> packets{0};
};

// Sends back every byte it reads, one read or one write outstanding at a time, on a port of its own.
class EchoSession {
public:
    explicit EchoSession(int socket) : m_socket(socket) {
        if (!m_port.Open()) std::abort();
        NoDelay(socket);
        m_channel = m_port.Associate(socket, 1);
        m_thread = std::thread([this] { Run(); });
    }
    ~EchoSession() {
        m_port.Post(nullptr, 0, 0);
        m_thread.join();
        m_port.Dissociate(m_channel);
        ::close(m_socket);
    }

private:
    void Run() {
        m_port.Read(m_channel, &m_read, m_buffer.data(), static_cast<std::uint32_t>(m_buffer.size()));
        platform::CompletionPort::Completion done;
        while (m_port.Wait(-1, done) && done.operation) {
            if (done.error != 0 || (done.operation == &m_read && done.bytes == 0)) return;
            if (done.operation == &m_read)
                m_port.Write(m_channel, &m_write, m_buffer.data(), done.bytes);
            else
                m_port.Read(m_channel, &m_read, m_buffer.data(),
                            static_cast<std::uint32_t>(m_buffer.size()));
        }
    }

    int m_socket;
    platform::CompletionPort m_port;
    platform::CompletionPort::Channel m_channel = 0;
    std::vector<std::uint8_t> m_buffer = std::vector<std::uint8_t>(65536);
    int m_read = 0;
    int m_write = 0;
    std::thread m_thread;
};

double CompletionPortSeconds() {
    Listener listener;
    CIOCP_Manager manager;
    if (manager.Start(2, true) != 2) std::abort();
    Counter counter;
    CIOCP_Process_Socket session;
    session.SetParser(&counter);
    std::thread connecting([&] {
        if (session.Connect("127.0.0.1", listener.port, &manager) != 1) std::abort();
    });
    EchoSession echo(listener.Accept());
    connecting.join();
    NoDelay(session.GetSocket().GetSocketNumber());

    std::uint8_t body[kBody] = {1, 2, 3, 4, 5, 6, 7, 8};
    CPacket packet;
    packet.Build(misc::kHeartbeatReq, kBody, body);
    auto start = Clock::now();
    for (int i = 0; i < kPackets; ++i)
        if (!session.SendPacket(packet)) std::abort();
    counter.WaitForAll();
    double seconds = Seconds(start);
    manager.Close();
    session.Disconnect();
    return seconds;
}

// sendSize: how many bytes each blocking send carries (one packet, or a batch of them).
double BlockingSeconds(std::size_t sendSize) {
    Listener listener;
    int sender = ConnectBlocking(listener.port);
    int echoSide = listener.Accept();
    NoDelay(sender);
    NoDelay(echoSide);
    std::thread echo([echoSide] {
        std::vector<std::uint8_t> buffer(65536);
        ssize_t got;
        while ((got = ::recv(echoSide, buffer.data(), buffer.size(), 0)) > 0)
            for (ssize_t at = 0; at < got;) {
                ssize_t sent = ::send(echoSide, buffer.data() + at, static_cast<std::size_t>(got - at), MSG_NOSIGNAL);
                if (sent <= 0) return;
                at += sent;
            }
    });
    std::vector<std::uint8_t> bytes(kTotalBytes, 7);
    auto start = Clock::now();
    std::thread sending([&] {
        for (std::size_t at = 0; at < kTotalBytes; at += sendSize)
            if (::send(sender, bytes.data() + at, std::min(sendSize, kTotalBytes - at), MSG_NOSIGNAL) <= 0)
                std::abort();
    });
    std::vector<std::uint8_t> buffer(65536);
    std::size_t received = 0;
    while (received < kTotalBytes) {
        ssize_t got = ::recv(sender, buffer.data(), buffer.size(), 0);
        if (got <= 0) std::abort();
        received += static_cast<std::size_t>(got);
    }
    double seconds = Seconds(start);
    sending.join();
    ::shutdown(sender, SHUT_WR);
    echo.join();
    ::close(sender);
    ::close(echoSide);
    return seconds;
}

}  // namespace

int main() {
    std::vector<double> ratios;
    double port = 0, blocking = 0;
    for (int round = 0; round < kRounds; ++round) {
        port = CompletionPortSeconds();
        blocking = BlockingSeconds(8192);
        ratios.push_back(blocking / port);
    }
    char detail[160];
    std::snprintf(detail, sizeof detail,
                  "%d packets of %zu bytes: session %.1f ms, blocking %.1f ms", kPackets,
                  kPacketSize, port * 1000, blocking * 1000);
    bench::PrintRatio("packets: blocking 8 KiB / session", ratios, {">=", 0.5}, detail);
    return 0;
}
