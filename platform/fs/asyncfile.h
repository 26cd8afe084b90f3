// Reads and writes at a position of an open file on a worker thread, each ending in a callback.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Requests run one after another on one worker thread, started with the first request. Each
// request ends in exactly one call of its completion, made on the worker: error is 0 or the
// errno of the failed transfer, bytes what was transferred. A read stops early at the file's
// end. The caller keeps the descriptor open and the buffer alive until the completion.
class AsyncFile {
public:
    using Completion = std::function<void(int error, std::uint32_t bytes)>;

    AsyncFile() = default;
    // Completes every request still queued, then ends the worker.
    ~AsyncFile();
    AsyncFile(const AsyncFile&) = delete;
    AsyncFile& operator=(const AsyncFile&) = delete;

    // False (nothing queued) when the worker cannot be started.
    bool Read(int fd, void* buffer, std::uint32_t size, std::uint64_t position, Completion done);
    bool Write(int fd, const void* data, std::uint32_t size, std::uint64_t position,
               Completion done);
    // Waits until every request queued so far has completed. A completion must not call it.
    void WaitIdle();

private:
    struct Request {
        bool write = false;
        int fd = -1;
        void* buffer = nullptr;
        std::uint32_t size = 0;
        std::uint64_t position = 0;
        Completion done;
    };

    bool Queue(Request request);
    void Run();
    static void Transfer(Request& request);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_requests;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace platform
