// A plain HTTP peer on a free loopback port that answers every request with a small page and
// records what came: method, path, content type and body.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopbacklistener.h"

class HttpRecorder {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
    };

    HttpRecorder();
    ~HttpRecorder();
    HttpRecorder(const HttpRecorder&) = delete;
    HttpRecorder& operator=(const HttpRecorder&) = delete;

    int Port() const { return m_listener.Port(); }
    // "http://127.0.0.1:<port>"
    std::string Origin() const;
    std::vector<Request> Requests() const;

private:
    void AcceptLoop();
    void Serve(int connection);

    LoopbackListener m_listener{16};
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
