// Checks, starts and stops one game server's Windows service on its host, and logs the console
// on to a host so that its service manager takes the requests.
#pragma once

#include <cstdint>
#include <string>

class CServiceControl {
public:
    // Service states as the service manager gives them.
    enum State {
        kStopped = 1,
        kStartPending = 2,
        kStopPending = 3,
        kRunning = 4,
        kContinuePending = 5,
        kPausePending = 6,
        kPaused = 7,
    };

    // Each answers 1 with the service's state in `state`, or 0 with the system error code in
    // `state`. The host is the server's IP text or host name, the service its service name.
    int QueryState(int& state, const std::string& host, const std::string& service);
    // A service that already runs counts as started: 1 with state 4.
    int Start(int& state, const std::string& host, const std::string& service);
    // A service that is already stopped counts as stopped: 1 with state 1.
    int Stop(int& state, const std::string& host, const std::string& service);

    // Logs on to the host with a Windows account, which the later requests to that host use for
    // the rest of the session. On false, LastError() holds the system error code.
    bool ConnectShare(const std::string& user, const std::string& password,
                      const std::string& host);
    std::uint32_t LastError() const { return m_lastError; }

    // The system's text for an error code that these operations give.
    static std::string ErrorText(std::uint32_t code);

private:
    int Fail(int& state, const char* operation, const std::string& host, const std::string& service,
             std::uint32_t error, const std::string& detail);

    std::uint32_t m_lastError = 0;
};
