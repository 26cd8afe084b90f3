// A stand-in game server for one test: started on free loopback ports, steered through its control
// port, stopped by its pid.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class StandInServer {
public:
    // Starts sandbox/servers/gameserver.py with the handler modules named in commands
    // (comma-separated, e.g. "worldmanager") and the control lines it runs before it listens
    // (e.g. "kquest_size 250"); a failure to start is a test failure.
    explicit StandInServer(const std::string& commands = "",
                           const std::vector<std::string>& startControls = {});
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    int Port() const { return m_gamePort; }
    // Sends one control line ("mode 2 1 drop", "send 0201 1 0", "stats") and answers the reply.
    std::string Control(const std::string& line);
    // The value of name=N in the "stats" reply.
    long Stat(const std::string& name);
    // How many of the packets received so far start with prefix ("10,36," for every (10, 36),
    // "10,9,00" for those whose body starts with a zero byte).
    std::size_t Received(const std::string& prefix);
    // The bodies, in hex, of the packets of (department, command) received so far, in order.
    std::vector<std::string> Bodies(int department, int command);

private:
    // What follows prefix in each packet received so far that starts with it, in order.
    std::vector<std::string> ReceivedAfter(const std::string& prefix);

    pid_t m_pid = -1;
    int m_gamePort = 0;
    int m_control = -1;
};

// Polls condition every few milliseconds until it holds or timeoutMs passed; answers the last
// result.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

// A loopback port that nothing listens on.
int UnusedPort();
