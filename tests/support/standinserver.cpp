/*
 * Runs gameserver.py as a child process and learns its game and control ports from a port file the
 * child writes. One control connection carries every query as a line sent and a line answered.
 * Stat and ReceivedAfter search the "stats" and "received" replies as text. The destructor closes
 * that connection and ends the child with SIGTERM, falling back to SIGKILL after five seconds.
 */
#include "tests/support/standinserver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/support/peerspawn.h"
#include "tests/support/sandbox.h"

namespace {

int ConnectLoopback(int port) {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) return sock;
    ::close(sock);
    return -1;
}

// Waits for the child to end; a stopped child is reaped here, so it never lingers as a zombie.
bool Reaped(pid_t pid, int timeoutMs) {
    return WaitUntil([pid] { return waitpid(pid, nullptr, WNOHANG) == pid; }, timeoutMs);
}

}  // namespace

StandInServer::StandInServer(const std::string& commands,
                             const std::vector<std::string>& startControls) {
    // The pid plus a per-process counter keeps the port files of several servers apart; each file
    // is relative to the current directory.
    static std::atomic<int> serial{0};
    std::string portFile =
        "standin-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".port";
    // Removing the file first keeps one left over from earlier from being read as this server's
    // ports.
    std::remove(portFile.c_str());
    std::string script = Sandbox::SourcePath("sandbox/servers/gameserver.py");
    std::vector<std::string> args = {Sandbox::kPython, script, "--port-file", portFile};
    if (!commands.empty()) args.insert(args.end(), {"--commands", commands});
    for (const std::string& line : startControls) args.insert(args.end(), {"--control", line});
    m_pid = SpawnPeer(args);
    if (m_pid < 0) {
        ADD_FAILURE() << "cannot start " << script;
        return;
    }
    int controlPort = 0;
    bool listening = WaitUntil([&] {
        std::ifstream in(portFile);
        // This is true only once both numbers could be read, so a half-written file keeps the wait
        // going, for up to the default ten seconds.
        return static_cast<bool>(in >> m_gamePort >> controlPort);
    });
    std::remove(portFile.c_str());
    if (listening) m_control = ConnectLoopback(controlPort);
    if (m_control < 0) ADD_FAILURE() << "the stand-in server did not start listening";
}

StandInServer::~StandInServer() {
    if (m_control >= 0) ::close(m_control);
    // m_pid is -1 when the spawn failed, and then no signal is sent.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    if (!Reaped(m_pid, 5000)) {
        kill(m_pid, SIGKILL);
        Reaped(m_pid, 5000);
    }
}

std::string StandInServer::Control(const std::string& line) {
    std::string request = line + "\n";
    // MSG_NOSIGNAL turns a closed peer into a send error instead of SIGPIPE.
    if (m_control < 0 || ::send(m_control, request.data(), request.size(), MSG_NOSIGNAL) < 0)
        return "error no control connection";
    std::string reply;
    char c;
    while (::recv(m_control, &c, 1, 0) == 1 && c != '\n') reply += c;
    return reply;
}

long StandInServer::Stat(const std::string& name) {
    std::string stats = Control("stats");
    auto at = stats.find(" " + name + "=");
    // The leading space keeps "sent" from matching inside "resent=". Skipping the name plus two
    // characters passes the space and the '='. stol throws when no digits follow.
    return at == std::string::npos ? -1 : std::stol(stats.substr(at + name.size() + 2));
}

std::vector<std::string> StandInServer::ReceivedAfter(const std::string& prefix) {
    const std::string received = Control("received");
    std::vector<std::string> rests;
    for (std::size_t at = received.find(" " + prefix); at != std::string::npos;
         at = received.find(" " + prefix, at + 1)) {
        const std::size_t start = at + 1 + prefix.size();
        // Each body runs up to the next space or the end. For " 10,36,ab 10,36,cd" and the prefix
        // "10,36,", this gives {"ab", "cd"}.
        rests.push_back(received.substr(start, received.find(' ', start) - start));
    }
    return rests;
}

std::size_t StandInServer::Received(const std::string& prefix) {
    return ReceivedAfter(prefix).size();
}

std::vector<std::string> StandInServer::Bodies(int department, int command) {
    return ReceivedAfter(std::to_string(department) + "," + std::to_string(command) + ",");
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        // Past the deadline the condition is checked once more, so a success at the last moment
        // still counts.
        if (std::chrono::steady_clock::now() >= deadline) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int UnusedPort() {
    int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    // Port 0 lets the system pick a free port; closing the socket afterwards leaves nothing
    // listening on it.
    bind(sock, reinterpret_cast<sockaddr*>(&at), sizeof at);
    getsockname(sock, reinterpret_cast<sockaddr*>(&at), &length);
    ::close(sock);
    return ntohs(at.sin_port);
}
