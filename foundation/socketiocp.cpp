#include "foundation/socketiocp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "foundation/debuglog.h"

namespace {

constexpr std::size_t kMaxHostText = 255;

// The first IPv4 address of a host name; the name as it stands when it does not resolve.
std::string Resolve(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return host;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text,
              sizeof text);
    freeaddrinfo(found);
    return text;
}

// A host text that starts with a letter is a name, looked up as Resolve does. With a wait the
// look-up runs on a thread of its own, so that the waiting thread keeps working; one that takes
// longer than the connect time-out is given up (its thread ends unseen) and the name is used
// as it stands.
std::string DottedAddress(const std::string& host, const CSocket_IOCP::Wait& wait) {
    if (host.empty() || !std::isalpha(static_cast<unsigned char>(host[0]))) return host;
    if (!wait) return Resolve(host);
    struct Lookup {
        std::atomic<bool> done{false};
        std::string address;
    };
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host] {
        lookup->address = Resolve(host);
        lookup->done = true;
    }).detach();
    if (wait([&lookup] { return lookup->done.load(); }, CSocket_IOCP::kConnectTimeoutMs))
        return lookup->address;
    DebugMsg("ERROR - CSocket_IOCP::Connect, the name %s was not found within %d ms", host.c_str(),
             CSocket_IOCP::kConnectTimeoutMs);
    return host;
}

bool Writable(int socket, int timeoutMs) {
    pollfd watched{socket, POLLOUT, 0};
    return ::poll(&watched, 1, timeoutMs) > 0;
}

// Connects the non-blocking socket; a server that neither accepts nor refuses within the
// time-out is given up. Only the socket's own error tells a refusal from a connection.
bool ConnectWithin(int socket, const sockaddr_in& to, const CSocket_IOCP::Wait& wait) {
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return true;
    if (errno != EINPROGRESS) return false;
    const int timeoutMs = CSocket_IOCP::kConnectTimeoutMs;
    const bool settled = wait ? wait([socket] { return Writable(socket, 0); }, timeoutMs)
                              : Writable(socket, timeoutMs);
    if (!settled) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &to.sin_addr, text, sizeof text);
        DebugMsg("ERROR - CSocket_IOCP::Connect, %s:%d did not answer within %d ms", text,
                 ntohs(to.sin_port), timeoutMs);
        return false;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

CSocket_IOCP::CSocket_IOCP(CIOCP_Process& process) {
    m_WriteContext.process = &process;
    m_ReadContext.process = &process;
}

CSocket_IOCP::~CSocket_IOCP() {
    Shutdown();
    Close();
}

int CSocket_IOCP::Connect(const char* host, int port, const Wait& wait) {
    Shutdown();
    Close();
    std::string text = host ? host : "";
    if (text.size() > kMaxHostText) {
        DebugMsg("ERROR - CSocket_IOCP::Connect, host text of %zu characters, at most %zu",
                 text.size(), kMaxHostText);
        return 0;
    }
    if (port < 1 || port > 65535) {
        DebugMsg("ERROR - CSocket_IOCP::Connect, port %d is outside 1 to 65535", port);
        return 0;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // 0.0.0.0 names no server: the system would dial the local host.
    if (inet_pton(AF_INET, DottedAddress(text, wait).c_str(), &to.sin_addr) != 1 ||
        to.sin_addr.s_addr == htonl(INADDR_ANY)) {
        DebugMsg("ERROR - CSocket_IOCP::Connect, '%s' is no IPv4 address", text.c_str());
        return 0;
    }
    int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) return 0;
    if (!ConnectWithin(socket, to, wait)) {
        ::close(socket);
        return 0;
    }
    std::lock_guard guard(m_Lock);
    socklen_t length = sizeof m_Peer;
    getpeername(socket, reinterpret_cast<sockaddr*>(&m_Peer), &length);
    m_Socket = socket;
    return 1;
}

bool CSocket_IOCP::Associate(const std::shared_ptr<platform::CompletionPort>& port) {
    std::lock_guard guard(m_Lock);
    if (m_Socket < 0 || !port) return false;
    std::uintptr_t key = ++m_LastKey;
    platform::CompletionPort::Channel channel = port->Associate(m_Socket, key);
    if (channel == 0) return false;
    {
        std::lock_guard channelGuard(m_ChannelLock);
        m_Port = port;
        m_Channel = channel;
    }
    m_Key = key;
    return true;
}

int CSocket_IOCP::Read(void* buffer, std::uint32_t n) {
    // The read needs the channel only, not the write queue, whose lock the threads queueing
    // bytes take all the time. It starts outside the lock; a close meanwhile dissociates the
    // channel first, and the read then fails with EBADF.
    std::shared_ptr<platform::CompletionPort> port;
    platform::CompletionPort::Channel channel;
    {
        std::lock_guard guard(m_ChannelLock);
        port = m_Port;
        channel = m_Channel;
    }
    if (port && port->Read(channel, &m_ReadContext, buffer, n)) return 1;
    if (!port) errno = EBADF;
    DebugMsg("CSocket_IOCP::Read, ERROR=%d, m_Socket=%d, pBuffer=%p, dwNumBytes:%u, ReadBytes:%d",
             errno, m_Socket.load(), buffer, n, 0);
    return 0;
}

int CSocket_IOCP::Send(const void* bytes, std::uint32_t n) {
    auto* data = static_cast<const std::uint8_t*>(bytes);
    if (n > IOBuffer::kDataSize) {
        if (data[0] != 0)
            DebugMsg("WARNING - CSocket_IOCP::Send, OVERMAX SIZE,TYPE_0, PacketSize=%d, Netcmd=%d,%d",
                     data[0], data[2] >> 2, (data[1] | data[2] << 8) & 0x3FF);
        else
            DebugMsg("WARNING - CSocket_IOCP::Send, OVERMAX SIZE,TYPE_1, PacketSize=%d, Netcmd=%d,%d",
                     data[1] | data[2] << 8, data[4] >> 2, (data[3] | data[4] << 8) & 0x3FF);
    }
    for (std::uint32_t offset = 0; offset < n;) {
        std::uint32_t piece = std::min(n - offset, IOBuffer::kDataSize);
        if (AppendToTail(data + offset, piece)) {
            offset += piece;
            continue;
        }
        IOBuffer* buffer = AllocIOBuffer();
        if (!buffer) {
            // Part of the bytes may be queued already: the stream cannot go on without the rest.
            DebugMsg("ERROR - CSocket_IOCP::Send, no I/O buffer for %u bytes, closing %s", n,
                     GetPeerText().c_str());
            Shutdown();
            Close();
            return 0;
        }
        std::memcpy(buffer->data, data + offset, piece);
        buffer->size = piece;
        if (!Write(buffer)) return 0;
        offset += piece;
    }
    return 1;
}

bool CSocket_IOCP::AppendToTail(const std::uint8_t* bytes, std::uint32_t n) {
    std::lock_guard guard(m_Lock);
    if (!TailTakesMore(n)) return false;
    std::memcpy(m_pLastBuf->data + m_pLastBuf->size, bytes, n);
    m_pLastBuf->size += n;
    m_nPendingWrite += n;
    return true;
}

int CSocket_IOCP::Write(IOBuffer* buffer) {
    WriteStart start;
    {
        std::lock_guard guard(m_Lock);
        bool refused = true;
        if (buffer->size == 0)
            DebugMsg("CSocket_IOCP::Write dwSize=%u", buffer->size);
        else if (m_Socket < 0 || !m_Port)
            DebugMsg("CSocket_IOCP::Write, INVALID m_Socket=%d", m_Socket.load());
        else if (buffer->size > IOBuffer::kDataSize)
            DebugMsg("Send IOBuffer Full::dwSize=%u, BUFFER_SIZE=%u", buffer->size,
                     IOBuffer::kDataSize);
        else
            refused = false;
        if (refused) {
            FreeIOBuffer(buffer);
            return 0;
        }
        m_nPendingWrite += buffer->size;
        if (m_pFirstBuf) {
            // The first buffers are being written; later bytes gather in the tail while they fit.
            if (TailTakesMore(buffer->size)) {
                std::memcpy(m_pLastBuf->data + m_pLastBuf->size, buffer->data, buffer->size);
                m_pLastBuf->size += buffer->size;
                FreeIOBuffer(buffer);
            } else {
                m_pLastBuf->next = buffer;
                m_pLastBuf = buffer;
            }
            return 1;
        }
        m_pFirstBuf = m_pLastBuf = buffer;
        start = HeadWrite();
    }
    return StartWrite(start, "CSocket_IOCP::Write") ? 1 : 0;
}

bool CSocket_IOCP::WriteCallback(std::uint32_t transferred, std::uintptr_t key) {
    WriteStart start;
    {
        std::lock_guard guard(m_Lock);
        if (!IsCurrent(key)) return true;
        IOBuffer* head = m_pFirstBuf;
        if (!head) {
            DebugMsg("m_pFirstBuf = NULL - WriteCallback, IP=%s, SOCKET=%d, dwTransferred=%u, "
                     "m_nPendingWrite=%u",
                     GetPeerText().c_str(), m_Socket.load(), transferred, m_nPendingWrite);
            ClearWriteQueue();
            return true;
        }
        if (transferred == m_nWriting) {
            m_nPendingWrite -= transferred;
            IOBuffer* written = m_pLastWriting;
            m_pFirstBuf = written->next;
            if (!m_pFirstBuf) m_pLastBuf = nullptr;
            for (IOBuffer* next; head != m_pFirstBuf; head = next) {
                next = head->next;
                FreeIOBuffer(head);
            }
            m_pLastWriting = nullptr;
            m_nWriting = 0;
            if (!m_pFirstBuf) return true;
            start = HeadWrite();
        } else {
            DebugMsg(
                "MISSMATCH - WriteCallback, dwTransferred=%u, WritingSize=%u, IP=%s, "
                "SOCKET=%d, m_nPendingWrite=%u",
                transferred, m_nWriting, GetPeerText().c_str(), m_Socket.load(), m_nPendingWrite);
            ClearWriteQueue();
        }
    }
    if (start.port) return StartWrite(start, "CSocket_IOCP::WriteCallback");
    // Queued bytes were lost: the peer would read a broken stream, so the connection ends.
    Shutdown();
    Close();
    return false;
}

int CSocket_IOCP::Shutdown() {
    std::lock_guard guard(m_Lock);
    if (m_Socket < 0 || ::shutdown(m_Socket, SHUT_WR) == 0) return 1;
    DebugMsg("ERROR - CSocket_IOCP::Shutdown");
    return 0;
}

int CSocket_IOCP::Close() {
    std::lock_guard guard(m_Lock);
    return CloseLocked();
}

int CSocket_IOCP::CloseLocked() {
    int result = 1;
    int socket = m_Socket.exchange(-1);
    if (socket >= 0) {
        std::shared_ptr<platform::CompletionPort> port;
        platform::CompletionPort::Channel channel;
        {
            std::lock_guard channelGuard(m_ChannelLock);
            port = std::move(m_Port);
            channel = std::exchange(m_Channel, 0);
        }
        // Dissociating first: no worker touches the socket or a queued buffer after this.
        if (port) port->Dissociate(channel);
        m_Key = 0;
        // The descriptor is released even when close reports an error; keeping it could
        // close a reused number later.
        if (::close(socket) != 0) {
            DebugMsg("ERROR - CSocket_IOCP::Close");
            result = 0;
        }
    }
    ClearWriteQueue();
    m_nPendingWrite = 0;
    return result;
}

CSocket_IOCP::WriteStart CSocket_IOCP::HeadWrite() {
    WriteStart start{m_Port, m_Channel, m_Key.load()};
    m_nWriting = 0;
    for (IOBuffer* buffer = m_pFirstBuf; buffer && start.count < start.pieces.size();
         buffer = buffer->next) {
        start.pieces[start.count++] = {buffer->data, buffer->size};
        m_nWriting += buffer->size;
        m_pLastWriting = buffer;
    }
    return start;
}

bool CSocket_IOCP::TailTakesMore(std::uint32_t n) const {
    // The buffers being written must not change under the write: only a tail behind them grows.
    return m_pFirstBuf && m_pLastBuf != m_pLastWriting &&
           m_pLastBuf->size + n <= IOBuffer::kDataSize;
}

bool CSocket_IOCP::StartWrite(const WriteStart& start, const char* caller) {
    if (start.port->Write(start.channel, &m_WriteContext, {start.pieces.data(), start.count}))
        return true;
    const int error = errno;
    {
        std::lock_guard guard(m_Lock);
        // A connection closed meanwhile has dropped its queue already.
        if (!IsCurrent(start.key)) return false;
        DebugMsg("%s %#x(%#x) err=%d, closing %s", caller, m_Socket.load(), m_Socket.load(), error,
                 GetPeerText().c_str());
        ClearWriteQueue();
    }
    Shutdown();
    Close();
    return false;
}

void CSocket_IOCP::ClearWriteQueue() {
    while (IOBuffer* buffer = m_pFirstBuf) {
        m_pFirstBuf = buffer->next;
        m_nPendingWrite -= buffer->size;
        FreeIOBuffer(buffer);
    }
    m_pLastBuf = m_pLastWriting = nullptr;
    m_nWriting = 0;
}

std::uint32_t CSocket_IOCP::GetPendingWrite() {
    std::lock_guard guard(m_Lock);
    return m_nPendingWrite;
}

std::string CSocket_IOCP::GetPeerText() const {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &m_Peer.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(m_Peer.sin_port));
}
