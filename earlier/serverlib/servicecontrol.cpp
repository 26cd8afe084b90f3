/*
 * Runs the server under a unit-file service manager: InstallService writes a notify-type unit file
 * into m_unitFolder, and RemoveService deletes it. RunAsService needs NOTIFY_SOCKET; it stores the
 * start and stop callbacks and runs ServiceMain, which calls ServiceStartup, WaitForStop and
 * ServiceShutdown in turn on the singleton. SIGTERM reaches ReceiveControl through OnTerminate;
 * ReceiveControl sets m_stopReceived and writes to an eventfd, which wakes the read in
 * WaitForStop. A state report that cannot be sent to the manager becomes a service event.
 */
#include "earlier/serverlib/servicecontrol.h"

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "earlier/serverlib/serviceevent.h"
#include "foundation/codepage.h"

namespace serverlib {

namespace {

// ReceiveControl reads and changes these atomics from the SIGTERM handler, where only lock-free
// ones may be touched.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the control handler runs inside a signal handler");

// What the service manager accepts as a unit name, and nothing that leaves the unit folder.
bool IsPlainUnitName(std::string_view name) {
    constexpr std::string_view kAllowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789:_.-";
    // The name together with ".service" stays within 255 bytes, so the name has 247 bytes at most.
    constexpr std::size_t kLongestUnitName = 255 - std::string_view(".service").size();
    return !name.empty() && name.size() <= kLongestUnitName &&
           name.find_first_not_of(kAllowed) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

// A unit-file value in UTF-8 on one line; nothing when it is not.
std::optional<std::string> UnitValue(const CServerString& text) {
    std::optional<std::string> utf8 = CodePage::ToUtf8(text.GetData());
    if (!utf8) return std::nullopt;
    for (const char c : *utf8) {
        // A control byte, a newline among them, would end the line or slip another setting into
        // the unit file.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    }
    return utf8;
}

// The service manager expands "%" specifiers in every value: doubled, "%" means itself.
std::string WithoutSpecifiers(std::string_view value) {
    std::string out;
    for (const char c : value) {
        out += c;
        if (c == '%') out += '%';
    }
    return out;
}

// The service manager refuses to run a program whose path holds quotes or backslashes.
bool IsRunnablePath(std::string_view path) {
    return path.starts_with('/') && path.find_first_of("\\\"'") == std::string_view::npos;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view text) {
    // O_EXCL: an existing unit file is never overwritten, and installing the same name twice
    // fails.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return false;
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
        // A write cut short by a signal is retried; a write of 0 bytes counts as a failure, so the
        // loop cannot spin.
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += static_cast<std::size_t>(wrote);
    }
    written = ::close(file) == 0 && written;
    // A file that was not fully written is removed, so no partial unit file stays behind.
    if (!written) ::unlink(path.c_str());
    return written;
}

void OnTerminate(int) {
    // errno is saved and restored for the code the signal interrupted, because the handler's write
    // may change it.
    const int savedErrno = errno;
    ServiceControlHandler(CServiceControl::kStop);
    errno = savedErrno;
}

}  // namespace

CServiceControl& CServiceControl::GetInstance() {
    // Allocated once and never freed, so the instance is not destroyed with the other statics
    // while a signal may still reach it.
    static CServiceControl* const instance = new CServiceControl();
    return *instance;
}

bool CServiceControl::InstallService(const CServerString& serviceName,
                                     const CServerString& displayName,
                                     const CServerString& programPath) {
    const std::optional<std::string> description = UnitValue(displayName);
    const std::optional<std::string> program = UnitValue(programPath);
    if (!IsPlainUnitName(serviceName.GetData()) || !description || !program ||
        !IsRunnablePath(*program))
        return false;
    // No [Install] section: the service starts when asked, never at boot.
    const std::string unit = "[Unit]\nDescription=" + WithoutSpecifiers(*description) +
                             "\n\n[Service]\nType=notify\nExecStart=\"" +
                             WithoutSpecifiers(*program) + "\"\n";
    return WriteNewFile(m_unitFolder / (std::string(serviceName.GetData()) + ".service"), unit);
}

bool CServiceControl::RemoveService(const CServerString& serviceName) {
    if (!IsPlainUnitName(serviceName.GetData())) return false;
    const std::filesystem::path unit =
        m_unitFolder / (std::string(serviceName.GetData()) + ".service");
    return ::unlink(unit.c_str()) == 0;
}

bool CServiceControl::RunAsService(const CServerString& serviceName, std::function<bool()> start,
                                   std::function<void()> stop) {
    // Without NOTIFY_SOCKET there is no manager to report to, and nothing is started.
    m_notify = NotifySocket::FromEnvironment();
    if (!m_notify) return false;
    m_serviceName = serviceName;
    m_start = std::move(start);
    m_stop = std::move(stop);
    // Returns only after the service has stopped, since ServiceMain waits for the stop.
    ServiceMain();
    return true;
}

bool CServiceControl::ServiceStartup() {
    m_stopReceived = false;
    // The eventfd exists before SIGTERM is caught, so any handler that runs from then on has a
    // descriptor to write to.
    m_controlEvent = ::eventfd(0, EFD_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &m_previousTermAction);
    Report("STATUS=Start pending");
    // On a failed eventfd or a start callback that returns false, WaitForStop is skipped, but
    // ServiceMain still runs ServiceShutdown, which calls the stop callback.
    if (m_controlEvent < 0 || (m_start && !m_start())) {
        Report("STATUS=Start failed");
        return false;
    }
    Report("READY=1\nSTATUS=Running");
    return true;
}

void CServiceControl::WaitForStop() {
    // Other controls also wake the read but leave m_stopReceived false, so the loop waits again; a
    // read error other than EINTR ends the wait.
    while (!m_stopReceived) {
        std::uint64_t wakeUps = 0;
        if (::read(m_controlEvent, &wakeUps, sizeof wakeUps) < 0 && errno != EINTR) return;
    }
}

void CServiceControl::ServiceShutdown() {
    Report("STOPPING=1\nSTATUS=Stop pending");
    if (m_stop) m_stop();
    Report("STATUS=Stopped");
    ::sigaction(SIGTERM, &m_previousTermAction, nullptr);
    // A handler that already picked up the event may still be writing to it.
    const int event = m_controlEvent.exchange(-1);
    while (m_handlersSignalling != 0) std::this_thread::yield();
    if (event >= 0) ::close(event);
}

void CServiceControl::ReceiveControl(std::uint32_t control) {
    // Only kStop and kShutdown end the wait; any control still wakes WaitForStop once.
    if (control == kStop || control == kShutdown) m_stopReceived = true;
    // The count is raised before the descriptor is read, so ServiceShutdown waits for this write
    // to end before it closes the eventfd.
    ++m_handlersSignalling;
    const int event = m_controlEvent;
    if (event >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(event, &one, sizeof one);
    }
    --m_handlersSignalling;
}

void CServiceControl::Report(const char* message) {
    // Only called after RunAsService has set m_notify; a report that does not arrive is logged as
    // an error service event instead.
    if (m_notify->Send(message)) return;
    WriteServiceEvent(m_serviceName,
                      CServerString("Cannot reach the service manager with: ") + message,
                      ServiceEventType::kError);
}

void ServiceMain() {
    CServiceControl& service = CServiceControl::GetInstance();
    // ServiceShutdown runs even after a failed start, so the earlier SIGTERM action comes back and
    // the eventfd is closed either way.
    if (service.ServiceStartup()) service.WaitForStop();
    service.ServiceShutdown();
}

void ServiceControlHandler(std::uint32_t control) {
    // The singleton lets the signal path reach the running instance with nothing but the control
    // code.
    CServiceControl::GetInstance().ReceiveControl(control);
}

}  // namespace serverlib
