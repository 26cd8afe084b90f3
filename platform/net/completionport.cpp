#include "platform/net/completionport.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>

namespace platform {
namespace {

// The wake-up event's tag in epoll; channels count from 1.
constexpr std::uint64_t kWakeTag = 0;
constexpr int kEventsPerWait = 8;

bool Retry(ssize_t result) { return result < 0 && errno == EINTR; }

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
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0) return 0;
    auto watched = std::make_shared<Watched>();
    watched->socket = socket;
    watched->key = key;
    std::lock_guard guard(m_lock);
    Channel channel = m_nextChannel++;
    // Registered disarmed: each posted operation arms the socket for one readiness report.
    epoll_event event{};
    event.events = EPOLLONESHOT;
    event.data.u64 = channel;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event) != 0) return 0;
    m_watched.emplace(channel, std::move(watched));
    return channel;
}

void CompletionPort::Dissociate(Channel channel) {
    auto watched = Find(channel);
    if (!watched) return;
    {
        // Waits for a worker that is reading or writing on this socket right now.
        std::lock_guard guard(watched->lock);
        watched->open = false;
        watched->read = {};
        watched->write = {};
        epoll_ctl(m_epoll, EPOLL_CTL_DEL, watched->socket, nullptr);
    }
    std::lock_guard guard(m_lock);
    m_watched.erase(channel);
    std::erase_if(m_queue, [channel](const auto& queued) { return queued.first == channel; });
}

bool CompletionPort::Read(Channel channel, void* operation, void* buffer, std::uint32_t size) {
    return Start(channel, &Watched::read, {operation, static_cast<std::uint8_t*>(buffer), size, 0});
}

bool CompletionPort::Write(Channel channel, void* operation, const void* data, std::uint32_t size) {
    // The port never writes into a write's bytes; the one pending record serves both kinds.
    auto* bytes = static_cast<std::uint8_t*>(const_cast<void*>(data));
    return Start(channel, &Watched::write, {operation, bytes, size, 0});
}

bool CompletionPort::Post(void* operation, std::uint32_t bytes, std::uintptr_t key) {
    if (!IsOpen()) {
        errno = EBADF;
        return false;
    }
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back({0, {operation, bytes, key, 0}});
    }
    Wake();
    return true;
}

bool CompletionPort::Wait(int timeoutMs, Completion& completion) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::array<epoll_event, kEventsPerWait> events{};
    for (;;) {
        if (TakeQueued(completion)) return true;
        int wait = -1;
        if (timeoutMs >= 0) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return false;
            wait = static_cast<int>(left.count());
        }
        int count = epoll_wait(m_epoll, events.data(), kEventsPerWait, wait);
        if (count < 0 && errno != EINTR) return false;
        for (int i = 0; i < count; ++i) {
            if (events[i].data.u64 == kWakeTag) {
                std::uint64_t ignored;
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

bool CompletionPort::Start(Channel channel, Pending Watched::*slot, Pending pending) {
    if (pending.size == 0) {
        errno = EINVAL;
        return false;
    }
    auto watched = Find(channel);
    if (!watched) {
        errno = EBADF;
        return false;
    }
    std::lock_guard guard(watched->lock);
    if (!watched->open) {
        errno = EBADF;
        return false;
    }
    Pending& target = (*watched).*slot;
    if (target.operation) {
        errno = EBUSY;
        return false;
    }
    target = pending;
    if (Arm(channel, *watched)) return true;
    target = {};
    return false;
}

bool CompletionPort::Arm(Channel channel, Watched& watched) {
    epoll_event event{};
    event.events = EPOLLONESHOT;
    if (watched.read.operation) event.events |= EPOLLIN | EPOLLRDHUP;
    if (watched.write.operation) event.events |= EPOLLOUT;
    if (event.events == EPOLLONESHOT) return true;
    event.data.u64 = channel;
    return epoll_ctl(m_epoll, EPOLL_CTL_MOD, watched.socket, &event) == 0;
}

void CompletionPort::OnReady(Channel channel, std::uint32_t events) {
    auto watched = Find(channel);
    if (!watched) return;
    std::lock_guard guard(watched->lock);
    if (!watched->open) return;
    Pending& read = watched->read;
    if (read.operation && (events & (EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR))) {
        ssize_t got;
        while (Retry(got = ::recv(watched->socket, read.buffer, read.size, 0))) {
        }
        if (got >= 0)
            Complete(channel, read, watched->key, static_cast<std::uint32_t>(got), 0);
        else if (errno != EAGAIN && errno != EWOULDBLOCK)
            Complete(channel, read, watched->key, 0, errno);
    }
    Pending& write = watched->write;
    if (write.operation && (events & (EPOLLOUT | EPOLLHUP | EPOLLERR))) {
        while (write.done < write.size) {
            ssize_t sent = ::send(watched->socket, write.buffer + write.done,
                                  write.size - write.done, MSG_NOSIGNAL);
            if (sent >= 0) {
                write.done += static_cast<std::uint32_t>(sent);
            } else if (errno != EINTR) {
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    Complete(channel, write, watched->key, write.done, errno);
                break;
            }
        }
        if (write.operation && write.done == write.size)
            Complete(channel, write, watched->key, write.size, 0);
    }
    // A failed re-arm leaves an operation that can never finish: end it with the error.
    if (!Arm(channel, *watched)) {
        int error = errno;
        if (read.operation) Complete(channel, read, watched->key, 0, error);
        if (write.operation) Complete(channel, write, watched->key, write.done, error);
    }
}

void CompletionPort::Complete(Channel channel, Pending& pending, std::uintptr_t key,
                              std::uint32_t bytes, int error) {
    {
        std::lock_guard guard(m_lock);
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
