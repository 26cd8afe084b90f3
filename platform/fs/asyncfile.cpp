/*
 * Runs positional reads and writes on one worker thread, started by the first request. Read and
 * Write build a Request, and Queue appends it under the mutex. Run takes requests in order and has
 * Transfer move the bytes without the lock held, then call the completion. One condition variable
 * serves the worker, WaitIdle and shutdown, and m_busy covers a request taken off the queue but
 * not yet finished.
 */
#include "platform/fs/asyncfile.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

AsyncFile::~AsyncFile() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so that the worker cannot miss it between its test and its wait.
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

bool AsyncFile::Read(int fd, void* buffer, std::uint32_t size, std::uint64_t position,
                     Completion done) {
    return Queue({false, fd, buffer, size, position, std::move(done)});
}

bool AsyncFile::Write(int fd, const void* data, std::uint32_t size, std::uint64_t position,
                      Completion done) {
    return Queue({true, fd, const_cast<void*>(data), size, position, std::move(done)});
}

bool AsyncFile::Queue(Request request) {
    std::lock_guard lock(m_mutex);
    if (!m_worker.joinable()) {
        try {
            m_worker = std::thread(&AsyncFile::Run, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_requests.push_back(std::move(request));
    m_changed.notify_all();
    return true;
}

void AsyncFile::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_requests.empty() && !m_busy; });
}

void AsyncFile::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_requests.empty(); });
        // Only an empty queue ends the loop, so a stop still drains everything already queued.
        if (m_requests.empty()) return;
        Request request = std::move(m_requests.front());
        m_requests.pop_front();
        m_busy = true;
        // The lock is dropped for the transfer and its completion, so a completion that queues
        // another request does not block.
        lock.unlock();
        Transfer(request);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void AsyncFile::Transfer(Request& request) {
    auto* at = static_cast<char*>(request.buffer);
    std::uint32_t done = 0;
    int error = 0;
    while (done < request.size) {
        const auto position = static_cast<off_t>(request.position + done);
        const ssize_t moved = request.write
                                  ? ::pwrite(request.fd, at + done, request.size - done, position)
                                  : ::pread(request.fd, at + done, request.size - done, position);
        if (moved < 0 && errno == EINTR) continue;
        if (moved < 0) error = errno;
        // Zero bytes means end of file for a read, which is no error; a write that moves nothing
        // gets EIO below.
        if (moved <= 0) break;
        done += static_cast<std::uint32_t>(moved);
    }
    if (request.write && done < request.size && error == 0) error = EIO;
    request.done(error, done);
}

}  // namespace platform
