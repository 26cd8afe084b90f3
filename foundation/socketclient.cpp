/*
 * Drives one non-blocking IPv4 TCP socket through the states kNew, kConnecting, kConnected,
 * kTimedOut and kClosed. Connect starts a connection without waiting, and CheckConnect finishes it
 * by polling against a millisecond clock. Send appends to m_Unsent and Flush writes as much as the
 * system takes. RecvPacket flushes that queue first and then reads into m_RecvPacket. A send or
 * receive failure closes the client, which drops both the queue and the receive packet.
 */
#include "foundation/socketclient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace {

// Buffer sizes asked of the system for each socket Create makes.
constexpr int kSendBufferSize = 8192;
constexpr int kReceiveBufferSize = 32768;

// Read atomically, so SetClock may change it while NowMs is running.
std::atomic<std::uint32_t (*)()> g_clock{nullptr};

std::uint32_t NowMs() {
    if (auto now = g_clock.load()) return now();
    // A steady clock, so changes to the wall clock do not shorten or stretch the connect time-out.
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

// 1 connected, 0 still connecting, -1 refused or failed. A failed connect also shows as
// writable, so the socket's own error decides.
int ConnectOutcome(int socket) {
    pollfd watched{socket, POLLOUT, 0};
    // The zero time-out never waits; no event yet, or a failed poll, counts as still connecting.
    if (poll(&watched, 1, 0) <= 0) return 0;
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return -1;
    return 1;
}

}  // namespace

void CSocket_Client::SetClock(std::uint32_t (*now)()) { g_clock.store(now); }

CSocket_Client::CSocket_Client() = default;

CSocket_Client::~CSocket_Client() { Close(); }

void CSocket_Client::Create() {
    // Bytes from a former connection must not mix with the new one's.
    m_RecvPacket.Reset();
    CloseSocket();
    m_State = kNew;
    m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // When socket fails, m_Socket stays -1 with state kNew, and Connect then answers 0.
    if (m_Socket < 0) return;
    setsockopt(m_Socket, SOL_SOCKET, SO_SNDBUF, &kSendBufferSize, sizeof kSendBufferSize);
    setsockopt(m_Socket, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferSize, sizeof kReceiveBufferSize);
}

int CSocket_Client::Connect(int a, int b, int c, int d, int port) {
    m_RecvPacket.Reset();
    if (port < 1 || port > 65535) return Refuse();
    // A socket that was used already cannot connect again: start from a fresh one.
    if (m_Socket < 0 || m_State != kNew) Create();
    if (m_Socket < 0) return 0;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // Each octet is masked to 8 bits: 10, 0, 0, 1 gives 0x0A000001.
    to.sin_addr.s_addr = htonl(static_cast<std::uint32_t>((a & 0xFF) << 24 | (b & 0xFF) << 16 |
                                                          (c & 0xFF) << 8 | (d & 0xFF)));
    // EINPROGRESS is the normal answer of a non-blocking connect; any other error fails at once,
    // and the next Connect starts from a fresh socket.
    if (::connect(m_Socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 &&
        errno != EINPROGRESS) {
        m_State = kTimedOut;
        return 0;
    }
    switch (ConnectOutcome(m_Socket)) {
        case 1:
            m_State = kConnected;
            return 1;
        case -1:
            m_State = kTimedOut;
            return 0;
        default:
            // The start time that CheckConnect measures the time-out from.
            m_ConnectStart = NowMs();
            m_State = kConnecting;
            return 0;
    }
}

int CSocket_Client::ConnectTo(const char* dottedAddress, int port) {
    in_addr address{};
    // 0.0.0.0 names no server: the system would dial the local host.
    if (inet_pton(AF_INET, dottedAddress, &address) != 1 || address.s_addr == htonl(INADDR_ANY))
        return Refuse();
    // Converted to host order so the four octets can be shifted out for Connect.
    const std::uint32_t host = ntohl(address.s_addr);
    return Connect(static_cast<int>(host >> 24), static_cast<int>(host >> 16 & 0xFF),
                   static_cast<int>(host >> 8 & 0xFF), static_cast<int>(host & 0xFF), port);
}

int CSocket_Client::Refuse() {
    Close();
    m_State = kTimedOut;
    return 0;
}

int CSocket_Client::CheckConnect() {
    // Any other state is answered unchanged.
    if (m_State != kConnecting) return m_State;
    int outcome = ConnectOutcome(m_Socket);
    // A refusal, or 5000 ms since Connect, gives state 3; the unsigned subtraction holds across
    // the clock's wrap, e.g. 0x388 - 0xFFFFF000 = 0x1388 = 5000.
    if (outcome == 1)
        m_State = kConnected;
    else if (outcome < 0 || NowMs() - m_ConnectStart >= kConnectTimeoutMs)
        m_State = kTimedOut;
    return m_State;
}

int CSocket_Client::Send(const void* bytes, std::uint32_t n) {
    if (m_Socket < 0) return 0;
    auto* data = static_cast<const std::uint8_t*>(bytes);
    // Appended behind any bytes still unsent, so the stream keeps its order.
    m_Unsent.insert(m_Unsent.end(), data, data + n);
    return Flush();
}

int CSocket_Client::SendPacket(const CPacket& packet) {
    return Send(packet.GetBuffer(), static_cast<std::uint32_t>(packet.GetTotalSize()));
}

int CSocket_Client::Flush() {
    std::size_t sent = 0;
    while (sent < m_Unsent.size()) {
        // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE.
        ssize_t n = ::send(m_Socket, m_Unsent.data() + sent, m_Unsent.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && WouldBlock()) {
            // The system's buffer is full: the rest stays queued and the answer is still 1.
            break;
        } else {
            // A zero-byte send or any other error ends the connection.
            Close();
            return 0;
        }
    }
    // Only the sent prefix is removed; the remainder goes first at the next Flush.
    m_Unsent.erase(m_Unsent.begin(), m_Unsent.begin() + static_cast<std::ptrdiff_t>(sent));
    return 1;
}

int CSocket_Client::Recv(void* buffer, std::uint32_t size, std::uint32_t& count) {
    count = 0;
    if (m_Socket < 0) return 0;
    ssize_t n;
    do {
        n = ::recv(m_Socket, buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    // Nothing to read yet: 1 with count 0.
    if (n < 0 && WouldBlock()) return 1;
    // Zero bytes means the peer closed the connection.
    if (n <= 0) {
        Close();
        return 0;
    }
    count = static_cast<std::uint32_t>(n);
    return 1;
}

int CSocket_Client::RecvPacket() {
    // A failed flush has already closed the client.
    if (!m_Unsent.empty() && !Flush()) return 0;
    // A full packet the owner has not taken out yet: nothing can be received now.
    if (m_RecvPacket.GetFreeSize() == 0) return 1;
    std::uint32_t count = 0;
    if (!Recv(m_RecvPacket.GetWritePtr(), static_cast<std::uint32_t>(m_RecvPacket.GetFreeSize()),
              count))
        return 0;
    // Received advances the packet's write position by count.
    m_RecvPacket.Received(count);
    return 1;
}

int CSocket_Client::Close() {
    m_RecvPacket.Reset();
    CloseSocket();
    m_State = kClosed;
    return 1;
}

void CSocket_Client::CloseSocket() {
    m_Unsent.clear();
    // Without a socket only the queue is dropped; otherwise the write side is shut down before the
    // descriptor is closed.
    if (m_Socket < 0) return;
    ::shutdown(m_Socket, SHUT_WR);
    ::close(m_Socket);
    m_Socket = -1;
}
