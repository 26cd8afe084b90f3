// A session's socket on a completion port: its blocking connect, its one outstanding read and its write queue.
#pragma once

#include <netinet/in.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/iobufferpool.h"
#include "foundation/iocpprocess.h"
#include "foundation/spinyieldlock.h"
#include "platform/net/completionport.h"

class CSocket_IOCP {
public:
    // A server that takes longer than this to accept a connection is not waited for.
    static constexpr int kConnectTimeoutMs = 5000;
    // Waits until done() holds or timeoutMs have passed and answers done()'s last value; the
    // owner's wait keeps its thread working meanwhile.
    using Wait = std::function<bool(const std::function<bool()>& done, int timeoutMs)>;

    // Both contexts call process when their operations finish.
    explicit CSocket_IOCP(CIOCP_Process& process);
    ~CSocket_IOCP();
    CSocket_IOCP(const CSocket_IOCP&) = delete;
    CSocket_IOCP& operator=(const CSocket_IOCP&) = delete;

    // Closes any old socket and connects to a dotted IPv4 address or a host name (a text
    // starting with a letter) and a port from 1 to 65535, waiting at most kConnectTimeoutMs:
    // through wait when one is given (for a name's look-up too), else on the calling thread.
    // 1 when connected.
    int Connect(const char* host, int port, const Wait& wait = {});
    // Watches the connected socket on the port; completions carry this connection's key.
    bool Associate(const std::shared_ptr<platform::CompletionPort>& port);

    // Posts the one read into buffer; 1 when it is outstanding.
    int Read(void* buffer, std::uint32_t n);
    // Queues the bytes in pool buffers of at most 8192 bytes; 0 (and the socket closed) when
    // they cannot all be queued.
    int Send(const void* bytes, std::uint32_t n);
    // Queues one buffer, which the socket then owns; 0 when it was refused (the buffer is freed).
    int Write(IOBuffer* buffer);
    // The write of the queue's first buffers finished. false when the connection it was for has
    // closed: what it found lost queued bytes, or the next write could not start.
    bool WriteCallback(std::uint32_t transferred, std::uintptr_t key);

    int Shutdown();
    // Stops watching, closes the socket and drops the write queue.
    int Close();

    bool IsConnected() const { return m_Socket.load() >= 0; }
    int GetSocketNumber() const { return m_Socket.load(); }
    // False for a completion of a connection that was closed meanwhile.
    bool IsCurrent(std::uintptr_t key) const { return key != 0 && key == m_Key.load(); }
    std::uint32_t GetPendingWrite();
    std::string GetPeerText() const;

    IOCP_CONTEXT m_WriteContext{IOCP_CONTEXT::kWrite};
    IOCP_CONTEXT m_ReadContext{IOCP_CONTEXT::kRead};

private:
    // What starting the write of the queue's head needs, taken while m_Lock is held: the
    // write itself starts after the lock is let go, so that a system call never holds up the
    // threads queueing more bytes. Nobody else touches the buffers being written, and a close
    // meanwhile dissociates the channel first, so the start then fails harmlessly.
    struct WriteStart {
        std::shared_ptr<platform::CompletionPort> port;
        platform::CompletionPort::Channel channel = 0;
        std::uintptr_t key = 0;
        std::array<iovec, platform::CompletionPort::kMaxPieces> pieces{};
        std::size_t count = 0;
    };

    // Gathers the bytes in the queue's last buffer when it waits behind the ones being written
    // and has room, as Write would, without taking a buffer from the pool first.
    bool AppendToTail(const std::uint8_t* bytes, std::uint32_t n);
    // Run with m_Lock held: one write of the queue's first buffers, up to the port's limit,
    // which it marks as being written.
    WriteStart HeadWrite();
    // Whether the queue's last buffer is still free to take more bytes.
    bool TailTakesMore(std::uint32_t n) const;
    void ClearWriteQueue();
    int CloseLocked();
    // Run without m_Lock; a failure drops the queue and closes the connection it was for.
    bool StartWrite(const WriteStart& start, const char* caller);

    std::atomic<int> m_Socket{-1};
    std::atomic<std::uintptr_t> m_Key{0};
    std::uintptr_t m_LastKey = 0;
    sockaddr_in m_Peer{};
    // Guards the port and the channel, which change with m_Lock held too: a read takes only
    // this lock, the write queue's users only m_Lock.
    SpinYieldLock m_ChannelLock;
    std::shared_ptr<platform::CompletionPort> m_Port;
    platform::CompletionPort::Channel m_Channel = 0;
    // Guards the write queue and the pending count. Every queued packet takes it, and no
    // system call is made while it is held (but on closing), so it is a spin lock rather than
    // a mutex that would sleep at the first contention. It starts a cache line of its own, so
    // that the workers' reads of the fields above do not take the line from under it.
    alignas(64) SpinYieldLock m_Lock;
    std::uint32_t m_nPendingWrite = 0;
    IOBuffer* m_pFirstBuf = nullptr;
    IOBuffer* m_pLastBuf = nullptr;
    // The last buffer of the outstanding write, which covers the queue from its head to here,
    // and the bytes it carries.
    IOBuffer* m_pLastWriting = nullptr;
    std::uint32_t m_nWriting = 0;
};
