// A completion port on epoll: sockets post reads and writes, worker threads wait for them to finish.
#pragma once

#include <sys/uio.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <utility>

namespace platform {

// Callers associate a socket with the port and get a channel; reads and writes posted on the
// channel run in the background and each one ends in exactly one completion, which one of the
// threads waiting in Wait receives. A read completes with the bytes it got (at least one), with
// 0 when the peer closed, or with an error; a write completes only when all its bytes are sent,
// or with an error. The operation pointer is the caller's: the port hands it back untouched.
class CompletionPort {
public:
    using Channel = std::uint64_t;  // 0 is never a channel
    // The most pieces one write may gather.
    static constexpr std::size_t kMaxPieces = 16;

    struct Completion {
        void* operation = nullptr;
        std::uint32_t bytes = 0;
        std::uintptr_t key = 0;
        int error = 0;  // errno of a failed read or write, 0 on success
    };

    CompletionPort() = default;
    CompletionPort(const CompletionPort&) = delete;
    CompletionPort& operator=(const CompletionPort&) = delete;
    ~CompletionPort();

    // Creates the port; false (errno set) when the system refuses.
    bool Open();
    bool IsOpen() const;
    // Forgets every channel and closes the port. Threads must have stopped waiting.
    void Close();

    // Makes the socket non-blocking and watches it; 0 (errno set) on failure.
    Channel Associate(int socket, std::uintptr_t key);
    // Stops watching; operations still outstanding on the channel are dropped without a
    // completion, and so are its completions not yet taken by a waiting thread. When it
    // returns, the port no longer touches the socket or the operations' buffers, so the socket
    // may be closed; a completion a thread has already taken is that thread's to finish.
    void Dissociate(Channel channel);

    // One read and one write may be outstanding per channel. False (errno set: EBADF for an
    // unknown channel, EBUSY when one is already outstanding) when the operation was not started.
    bool Read(Channel channel, void* operation, void* buffer, std::uint32_t size);
    bool Write(Channel channel, void* operation, const void* data, std::uint32_t size);
    // A write of up to kMaxPieces pieces, sent one after the other as one stream of bytes and
    // completed with their total size: one completion for many buffers. EINVAL for more pieces
    // or more bytes than one write carries.
    bool Write(Channel channel, void* operation, std::span<const iovec> pieces);

    // Queues a completion of the caller's making (for example a request to quit).
    bool Post(void* operation, std::uint32_t bytes, std::uintptr_t key);

    // Waits up to timeoutMs (-1: without limit) for one completion. False when none came.
    // A thread that got one is expected back in Wait: an operation it starts meanwhile and
    // that finishes at once is left for it rather than handed to another waiting thread.
    bool Wait(int timeoutMs, Completion& completion);

private:
    // A read uses the first piece only. The pieces from first on are the bytes still to go:
    // a send that stops within a piece leaves that piece's rest at the front.
    struct Pending {
        void* operation = nullptr;
        std::array<iovec, kMaxPieces> pieces{};
        std::size_t first = 0;
        std::size_t count = 0;
        std::uint32_t size = 0;
        std::uint32_t done = 0;
    };
    // One direction of a watched socket, under a lock of its own, so that a read and a write
    // on one socket go on side by side.
    struct Side {
        std::mutex lock;
        // Whether the socket may have bytes to read (room to write): set by each readiness
        // report, cleared when the socket says it would block, so that no operation tries a
        // socket that has nothing for it.
        bool ready = true;
        Pending pending;
    };
    struct Watched {
        int socket = -1;
        std::uintptr_t key = 0;
        bool open = true;  // cleared with both sides' locks held
        Side read;
        Side write;
    };

    std::shared_ptr<Watched> Find(Channel channel);
    bool Start(Channel channel, Side Watched::*direction, Pending pending);
    // Reads or writes what the socket lets the side's outstanding operation have now, and
    // queues its completion when it finishes; true when it did. The caller holds the side's
    // lock.
    bool Advance(Channel channel, Watched& watched, Side& side);
    bool AdvanceRead(Channel channel, Watched& watched);
    bool AdvanceWrite(Channel channel, Watched& watched);
    void OnReady(Channel channel, std::uint32_t events);
    void OnReady(Channel channel, Watched& watched, Side& side);
    void Complete(Channel channel, Pending& pending, std::uintptr_t key, std::uint32_t bytes,
                  int error);
    bool TakeQueued(Completion& completion);
    void Wake();

    int m_epoll = -1;
    int m_wake = -1;
    std::mutex m_lock;  // guards m_watched, m_nextChannel and m_queue
    std::unordered_map<Channel, std::shared_ptr<Watched>> m_watched;
    Channel m_nextChannel = 1;
    std::deque<std::pair<Channel, Completion>> m_queue;  // channel 0: posted
};

}  // namespace platform
