// A peer that a test runs beside it (a stand-in server, a DNS server): started with its
// standard output on a pipe, stopped by its pid and waited for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class PeerProcess {
public:
    // Starts the command (program path first); started() tells whether it could.
    explicit PeerProcess(const std::vector<std::string>& command);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    // The next line the peer writes to its standard output, waiting up to 20 s; empty when
    // none came. The stand-in servers announce the port they listen on this way.
    std::string ReadLine();

    // Ends the peer (SIGTERM, SIGKILL when it lingers) and waits for it; true when it is gone.
    bool Stop();

    // Waits up to 20 s until something accepts TCP connections on the loopback port, for
    // peers that announce nothing (a free port for them: UnusedPort of standinserver.h).
    static bool WaitUntilListening(int port);

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_pending;
};
