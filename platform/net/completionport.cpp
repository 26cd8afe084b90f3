/*
 * Gives completion-style socket I/O on top of epoll. Associate registers a non-blocking socket,
 * edge-triggered, under a new channel. Read and Write store one pending operation per direction
 * and try the socket at once, and each readiness report that Wait takes from epoll pushes the
 * pending operation further. A finished operation becomes a Completion in one queue under m_lock,
 * which Wait hands out one at a time, with an eventfd waking threads that sleep in epoll_wait. A
 * side's lock is always taken before m_lock, never the other way round.
 */
#include "platform/net/completionport.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>

namespace platform {
namespace {

// The wake-up event's tag in epoll; channels count from 1.
constexpr std::uint64_t kWakeTag = 0;
// At most this many readiness reports come from one epoll_wait; the rest stay in epoll for the
// next pass of Wait's loop.
constexpr int kEventsPerWait = 8;

// True only for a call interrupted by a signal, which the loops that use it simply repeat.
bool Retry(ssize_t result) { return result < 0 && errno == EINTR; }

// Drops what one send took from the front of the pieces still to go, so that the next send
// goes on exactly where this one stopped, within a piece if need be.
void Consume(std::span<iovec> pieces, std::size_t& first, std::uint32_t sent) {
    // Example: with pieces of 4 and 6 bytes and 7 sent, the first piece empties and first becomes
    // 1, and the second piece starts 3 bytes later with 3 left.
    while (sent > 0) {
        iovec& piece = pieces[first];
        std::uint32_t taken =
            static_cast<std::uint32_t>(std::min<std::size_t>(sent, piece.iov_len));
        piece.iov_base = static_cast<std::uint8_t*>(piece.iov_base) + taken;
        piece.iov_len -= taken;
        sent -= taken;
        if (piece.iov_len == 0) ++first;
    }
}

// The port whose completion the calling thread is handling, between its return from Wait and
// its next call: such a thread takes the completions it queues itself when it comes back.
thread_local const void* t_handling = nullptr;

}  // namespace

CompletionPort::~CompletionPort() { Close(); }

bool CompletionPort::Open() {
    if (IsOpen()) return true;
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kWakeTag;
    if (m_epoll >= 0 && m_wake >= 0 && epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event) == 0)
        return true;
    // Close may change errno, so the cause of the failure is kept across it for the caller.
    int error = errno;
    Close();
    errno = error;
    return false;
}

bool CompletionPort::IsOpen() const { return m_epoll >= 0; }

void CompletionPort::Close() {
    if (m_epoll >= 0) ::close(m_epoll);
    if (m_wake >= 0) ::close(m_wake);
    m_epoll = m_wake = -1;
    std::lock_guard guard(m_lock);
    m_watched.clear();
    m_queue.clear();
}

CompletionPort::Channel CompletionPort::Associate(int socket, std::uintptr_t key) {
    if (!IsOpen()) {
        errno = EBADF;
        return 0;
    }
    int flags = fcntl(socket, F_GETFL);
    // The socket must not block: the operations stop on EAGAIN and wait for the next readiness
    // report instead.
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) return 0;
    auto watched = std::make_shared<Watched>();
    watched->socket = socket;
    watched->key = key;
    std::lock_guard guard(m_lock);
    // Each call uses a new number, also when registering fails, so channels are not reused within
    // one port.
    Channel channel = m_nextChannel++;
    // Registered once, edge-triggered: epoll reports each change of readiness, and an
    // operation first tries its socket itself, so no operation needs a system call to arm it.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLOUT | EPOLLRDHUP | EPOLLET;
    event.data.u64 = channel;
    // m_lock stays held until the entry is stored, so a report that epoll gives at once waits in
    // Find until the channel is there.
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event) != 0) return 0;
    m_watched.emplace(channel, std::move(watched));
    return channel;
}

void CompletionPort::Dissociate(Channel channel) {
    auto watched = Find(channel);
    if (!watched) return;
    {
        // Waits for the workers that are reading or writing on this socket right now.
        std::scoped_lock guard(watched->read.lock, watched->write.lock);
        // open is cleared under both side locks, and Start and OnReady check it under theirs, so
        // no read or write on the socket begins after this.
        watched->open = false;
        watched->read.pending = {};
        watched->write.pending = {};
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, watched->socket, nullptr);
    }
    std::lock_guard guard(m_lock);
    m_watched.erase(channel);
    // Only queued completions of this channel are dropped; posted ones carry channel 0 and stay.
    std::erase_if(m_queue, [channel](const auto& queued) { return queued.first == channel; });
}

bool CompletionPort::Read(Channel channel, void* operation, void* buffer, std::uint32_t size) {
    Pending read{.operation = operation, .count = 1, .size = size};
    read.pieces[0] = {buffer, size};
    return Start(channel, &Watched::read, read);
}

bool CompletionPort::Write(Channel channel, void* operation, const void* data, std::uint32_t size) {
    // The port never writes into a write's bytes; iovec merely has no const pointer.
    const iovec piece{const_cast<void*>(data), size};
    return Write(channel, operation, {&piece, 1});
}

bool CompletionPort::Write(Channel channel, void* operation, std::span<const iovec> pieces) {
    std::uint64_t size = 0;
    // The total is summed in 64 bits, so that pieces adding up past UINT32_MAX are caught before
    // the size is narrowed.
    for (const iovec& piece : pieces) size += piece.iov_len;
    if (pieces.size() > kMaxPieces || size > UINT32_MAX) {
        errno = EINVAL;
        return false;
    }
    Pending write{
        .operation = operation, .count = pieces.size(), .size = static_cast<std::uint32_t>(size)};
    std::copy(pieces.begin(), pieces.end(), write.pieces.begin());
    return Start(channel, &Watched::write, write);
}

bool CompletionPort::Post(void* operation, std::uint32_t bytes, std::uintptr_t key) {
    if (!IsOpen()) {
        errno = EBADF;
        return false;
    }
    {
        std::lock_guard guard(m_lock);
        // Channel 0 marks a posted completion, which no Dissociate removes; its error is 0.
        m_queue.push_back({0, {operation, bytes, key, 0}});
    }
    Wake();
    return true;
}

bool CompletionPort::Wait(int timeoutMs, Completion& completion) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::array<epoll_event, kEventsPerWait> events{};
    // Cleared on entry, so that for a thread that returned without a completion, Start wakes
    // another thread for what that thread begins afterwards.
    t_handling = nullptr;
    for (;;) {
        // The queue is checked before each sleep, because a completion queued by Start or Post
        // comes with no epoll report of its own.
        if (TakeQueued(completion)) {
            t_handling = this;
            return true;
        }
        int wait = -1;
        if (timeoutMs >= 0) {
            // Rounded up, so that 0.3 ms left waits 1 ms instead of spinning with a 0 timeout;
            // with -1, epoll_wait has no limit.
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
        int count = epoll_wait(m_epoll, events.data(), kEventsPerWait, wait);
        if (count < 0 && errno != EINTR) return false;
        for (int i = 0; i < count; ++i) {
            if (events[i].data.u64 == kWakeTag) {
                std::uint64_t ignored;
                // Reading the eventfd resets its counter, so one read takes all the wake-ups
                // written since; the descriptor is non-blocking, so the loop ends on EAGAIN.
                while (Retry(::read(m_wake, &ignored, sizeof ignored))) {
                }
            } else {
                OnReady(events[i].data.u64, events[i].events);
            }
        }
    }
}

std::shared_ptr<CompletionPort::Watched> CompletionPort::Find(Channel channel) {
    std::lock_guard guard(m_lock);
    auto found = m_watched.find(channel);
    return found == m_watched.end() ? nullptr : found->second;
}

bool CompletionPort::Start(Channel channel, Side Watched::*direction, Pending pending) {
    // A size of 0 is refused: a recv of 0 bytes returns 0, which would read as the peer's close.
    if (pending.size == 0) {
        errno = EINVAL;
        return false;
    }
    auto watched = Find(channel);
    if (!watched) {
        errno = EBADF;
        return false;
    }
    Side& side = (*watched).*direction;
    bool completed;
    {
        std::lock_guard guard(side.lock);
        if (!watched->open) {
            errno = EBADF;
            return false;
        }
        if (side.pending.operation) {
            errno = EBUSY;
            return false;
        }
        side.pending = pending;
        // The socket may be ready already, and its last readiness report may be gone.
        completed = Advance(channel, *watched, side);
    }
    // A thread that is not about to come back to Wait hands the completion to one that waits.
    if (completed && t_handling != this) Wake();
    return true;
}

bool CompletionPort::Advance(Channel channel, Watched& watched, Side& side) {
    return &side == &watched.read ? AdvanceRead(channel, watched) : AdvanceWrite(channel, watched);
}

bool CompletionPort::AdvanceRead(Channel channel, Watched& watched) {
    Pending& read = watched.read.pending;
    if (!read.operation || !watched.read.ready) return false;
    ssize_t got;
    while (Retry(got = ::recv(watched.socket, read.pieces[0].iov_base, read.size, 0))) {
    }
    // The socket would block: the side waits for epoll's next edge, and the read stays pending.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        watched.read.ready = false;
        return false;
    }
    // 0 bytes without an error means the peer closed; a failure completes with 0 bytes and its
    // errno.
    Complete(channel, read, watched.key, got >= 0 ? static_cast<std::uint32_t>(got) : 0,
             got >= 0 ? 0 : errno);
    return true;
}

bool CompletionPort::AdvanceWrite(Channel channel, Watched& watched) {
    Pending& write = watched.write.pending;
    while (write.operation && write.done < write.size && watched.write.ready) {
        msghdr message{};
        message.msg_iov = write.pieces.data() + write.first;
        message.msg_iovlen = write.count - write.first;
        ssize_t sent = ::sendmsg(watched.socket, &message, MSG_NOSIGNAL);
        if (sent >= 0) {
            write.done += static_cast<std::uint32_t>(sent);
            Consume(write.pieces, write.first, static_cast<std::uint32_t>(sent));
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            watched.write.ready = false;
        } else if (errno != EINTR) {
            // A hard error completes the write with the bytes already sent, so the caller sees how
            // far it got.
            Complete(channel, write, watched.key, write.done, errno);
            return true;
        }
    }
    if (!write.operation || write.done < write.size) return false;
    Complete(channel, write, watched.key, write.size, 0);
    return true;
}

void CompletionPort::OnReady(Channel channel, std::uint32_t events) {
    auto watched = Find(channel);
    if (!watched) return;
    // Hang-up and error go to both sides, so each pending operation meets the condition in its own
    // recv or sendmsg and completes; a read after the peer's shutdown gets 0.
    if (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))
        OnReady(channel, *watched, watched->read);
    if (events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) OnReady(channel, *watched, watched->write);
}

void CompletionPort::OnReady(Channel channel, Watched& watched, Side& side) {
    std::lock_guard guard(side.lock);
    if (!watched.open) return;
    // Each report marks the side ready again, since with edge triggering no further report comes
    // until the socket's readiness changes.
    side.ready = true;
    Advance(channel, watched, side);
}

void CompletionPort::Complete(Channel channel, Pending& pending, std::uintptr_t key,
                              std::uint32_t bytes, int error) {
    {
        std::lock_guard guard(m_lock);
        // The completion is queued before the pending operation is cleared; clearing it lets the
        // next Read or Write on this side start.
        m_queue.push_back({channel, {pending.operation, bytes, key, error}});
    }
    pending = {};
}

bool CompletionPort::TakeQueued(Completion& completion) {
    bool more;
    {
        std::lock_guard guard(m_lock);
        if (m_queue.empty()) return false;
        completion = m_queue.front().second;
        m_queue.pop_front();
        more = !m_queue.empty();
    }
    // Another thread may be asleep in epoll while completions are left: hand one on.
    if (more) Wake();
    return true;
}

void CompletionPort::Wake() {
    std::uint64_t one = 1;
    while (Retry(::write(m_wake, &one, sizeof one))) {
    }
}

}  // namespace platform
