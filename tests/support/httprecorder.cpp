/*
 * Runs a small HTTP peer for tests: the constructor starts an accepting thread on the loopback
 * listener, and each accepted connection gets its own thread that reads one request, records it
 * under the mutex and answers a fixed page before closing. The destructor sets the stop flag and
 * connects to its own port so that the blocked accept returns, then joins the acceptor and every
 * connection thread. Requests() copies the list under the same mutex, so it may be read while
 * connections are still being served.
 */
#include "tests/support/httprecorder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>

namespace {

std::string Lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The value of a header line of the head, by its name in lower case; empty when absent.
std::string HeaderValue(const std::string& head, const std::string& name) {
    const std::string lowered = Lowered(head);
    // The search runs on a lowered copy but the value is cut from the original head; lowering
    // keeps every offset, so both agree.
    const std::size_t at = lowered.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    // Skips the CRLF, the name and the colon: with "content-length" found at 10, the value starts
    // at 10 + 14 + 3 = 27, after which spaces are skipped.
    std::size_t from = at + name.size() + 3;
    while (from < head.size() && head[from] == ' ') ++from;
    // The caller's head ends with the last header's CRLF, so the last header also finds its end.
    return head.substr(from, head.find("\r\n", from) - from);
}

}  // namespace

// m_acceptor is declared last, so the listener, flag, mutex and vectors exist before the thread
// runs.
HttpRecorder::HttpRecorder() : m_acceptor([this] { AcceptLoop(); }) {}

HttpRecorder::~HttpRecorder() {
    // Set before the wake connection, so the acceptor sees it as soon as accept returns.
    m_stopping = true;
    // Wakes the acceptor with a connection of its own.
    const int wake = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(Port()));
    ::connect(wake, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The acceptor is joined first, so m_connections no longer grows while it is iterated.
    m_acceptor.join();
    ::close(wake);
    // Each connection thread notices the flag within one 100 ms receive time-out.
    for (std::thread& connection : m_connections) connection.join();
}

std::string HttpRecorder::Origin() const { return "http://127.0.0.1:" + std::to_string(Port()); }

std::vector<HttpRecorder::Request> HttpRecorder::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void HttpRecorder::AcceptLoop() {
    while (!m_stopping) {
        const int connection = m_listener.Accept();
        if (connection < 0) continue;
        // A connection accepted after stopping, such as the wake connection, is closed unserved.
        if (m_stopping) {
            ::close(connection);
            break;
        }
        m_connections.emplace_back([this, connection] { Serve(connection); });
    }
}

// A connection that never sends a request (a browser opens some ahead of time) is given up
// when the recorder stops.
void HttpRecorder::Serve(int connection) {
    // Makes recv return -1 every 100 ms, so the loop can check the stop flag.
    timeval tick{0, 100000};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &tick, sizeof tick);
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    while (!m_stopping) {
        // The head end is found once; wanted is the head, its blank line and Content-Length: a
        // head ending at 100 with length 12 wants 116 bytes, and no length means an empty body.
        if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
            const std::string length = HeaderValue(data.substr(0, headEnd + 2), "content-length");
            wanted = headEnd + 4 + (length.empty() ? 0 : std::stoul(length));
        }
        if (headEnd != std::string::npos && data.size() >= wanted) break;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // 0 means the peer closed; a negative result is a time-out and the loop goes on.
        if (n == 0) break;
        if (n > 0) data.append(buffer, static_cast<std::size_t>(n));
    }
    // An incomplete request is neither recorded nor answered.
    if (headEnd != std::string::npos && data.size() >= wanted) {
        const std::string head = data.substr(0, headEnd + 2);
        const std::size_t space = head.find(' ');
        Request request;
        request.method = head.substr(0, space);
        // The path lies between the first two spaces: "POST /log HTTP/1.1" gives "/log".
        request.path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        request.contentType = HeaderValue(head, "content-type");
        // The body is cut to exactly Content-Length bytes; anything beyond is dropped.
        request.body = data.substr(headEnd + 4, wanted - headEnd - 4);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(std::move(request));
        }
        const std::string page = "<html><body>ok</body></html>";
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                   std::to_string(page.size()) + "\r\nConnection: close\r\n\r\n" + page;
        ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
    ::close(connection);
}
