/*
 * Starts the command through SpawnPeer with its standard output duplicated onto a pipe's write
 * end, keeping only the read end, from which ReadLine assembles lines in m_pending. Stop ends and
 * reaps the peer by pid and is also called by the destructor, which then closes the pipe.
 * WaitUntilListening works without a started peer, probing a port by connecting until a connection
 * is accepted.
 */
#include "tests/support/peerprocess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/support/peerspawn.h"
#include "tests/support/standinserver.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPatienceMs = 20000;

}  // namespace

PeerProcess::PeerProcess(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (command.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // When the spawn fails m_pid is -1, so started() is false and Stop does nothing.
    m_pid = SpawnPeer(command, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    m_output = pipeEnds[0];
}

PeerProcess::~PeerProcess() {
    Stop();
    if (m_output >= 0) ::close(m_output);
}

std::string PeerProcess::ReadLine() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (;;) {
        const auto end = m_pending.find('\n');
        // Lines come back without their newline; bytes after it stay in m_pending for the next
        // call.
        if (end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{m_output, POLLIN, 0};
        // One deadline covers the whole line over several reads; a partial line stays pending when
        // it runs out.
        if (m_output < 0 || left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = ::read(m_output, buffer, sizeof buffer);
        if (got <= 0) return {};
        m_pending.append(buffer, static_cast<std::size_t>(got));
    }
}

bool PeerProcess::Stop() {
    if (m_pid <= 0) return true;
    const pid_t pid = m_pid;
    // Cleared first, so a second Stop, or the destructor after an explicit Stop, does nothing
    // more.
    m_pid = -1;
    ::kill(pid, SIGTERM);
    // The peer gets up to 5000 ms to exit after SIGTERM before SIGKILL.
    if (WaitUntil([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, 5000)) return true;
    ::kill(pid, SIGKILL);
    return ::waitpid(pid, nullptr, 0) == pid;
}

bool PeerProcess::WaitUntilListening(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return WaitUntil(
        [&] {
            // Each probe is a fresh socket, closed again; a successful connect means something
            // accepts.
            const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const bool accepted =
                probe >= 0 &&
                ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            if (probe >= 0) ::close(probe);
            return accepted;
        },
        kPatienceMs);
}
