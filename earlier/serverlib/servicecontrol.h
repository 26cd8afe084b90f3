// Lets a game-server process install and remove itself as a systemd service and run under the
// service manager: it reports its progress over the notify socket and stops on SIGTERM. The
// remote service control that both editions share is foundation/servicecontrol.h.
#pragma once

#include <signal.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "earlier/serverlib/notifysocket.h"
#include "earlier/serverlib/serverstring.h"

namespace serverlib {

class CServiceControl {
public:
    // Control codes that reach a running service; SIGTERM arrives as kStop.
    enum Control : std::uint32_t {
        kStop = 1,
        kPause = 2,
        kContinue = 3,
        kInterrogate = 4,
        kShutdown = 5,
    };

    // The process-wide instance, made on first use and never destroyed.
    static CServiceControl& GetInstance();

    CServiceControl(const CServiceControl&) = delete;
    CServiceControl& operator=(const CServiceControl&) = delete;

    // Where InstallService writes and RemoveService removes unit files;
    // "/etc/systemd/system" unless set.
    void SetUnitFolder(std::filesystem::path folder) { m_unitFolder = std::move(folder); }

    // Writes the unit "<name>.service" that starts the program on demand. False when the unit
    // exists already, the name is not a plain unit name, the program path is not absolute or
    // holds quotes or backslashes, a text holds a line break or is not valid in the game's code
    // page, or the file cannot be written.
    bool InstallService(const CServerString& serviceName, const CServerString& displayName,
                        const CServerString& programPath);
    // False when there was no such unit to remove or it could not be removed.
    bool RemoveService(const CServerString& serviceName);

    // False at once when the service manager did not start this process, so that the caller
    // runs in the foreground instead. Otherwise runs the service until it is told to stop and
    // answers true; the process is then expected to end. Either function may be empty.
    bool RunAsService(const CServerString& serviceName, std::function<bool()> start,
                      std::function<void()> stop);

private:
    friend void ServiceMain();
    friend void ServiceControlHandler(std::uint32_t control);

    CServiceControl() = default;

    // Prepares the control event and handler and runs the start function; false when it failed.
    bool ServiceStartup();
    // Runs the stop function between the stop reports and takes the control handler down.
    void ServiceShutdown();
    void ReceiveControl(std::uint32_t control);
    void WaitForStop();
    void Report(const char* message);

    std::filesystem::path m_unitFolder = "/etc/systemd/system";
    CServerString m_serviceName;
    std::function<bool()> m_start;
    std::function<void()> m_stop;
    std::optional<NotifySocket> m_notify;

    // Shared with the signal handler, so lock-free atomics only.
    std::atomic<int> m_controlEvent{-1};
    std::atomic<int> m_handlersSignalling{0};
    // A stop or shutdown sticks: a later control must not undo it before the loop sees it.
    std::atomic<bool> m_stopReceived{false};
    struct sigaction m_previousTermAction {};
};

// Runs the started service on the calling thread until a stop or shutdown arrives.
void ServiceMain();
// Hands a control code to the running service; safe to call from a signal handler.
void ServiceControlHandler(std::uint32_t control);

}  // namespace serverlib
