#include "earlier/serverlib/serviceevent.h"

#include <syslog.h>

#include <cerrno>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/codepage.h"

namespace serverlib {

namespace {

// The system log holds one ident for the whole process: entries under different sources take
// turns.
std::mutex g_logMutex;

int PriorityOf(ServiceEventType type) {
    switch (type) {
        case ServiceEventType::kSuccess:
            return LOG_DAEMON | LOG_NOTICE;
        case ServiceEventType::kError:
            return LOG_DAEMON | LOG_ERR;
        case ServiceEventType::kWarning:
            return LOG_DAEMON | LOG_WARNING;
        case ServiceEventType::kInformation:
            return LOG_DAEMON | LOG_INFO;
        case ServiceEventType::kAuditSuccess:
            return LOG_AUTHPRIV | LOG_NOTICE;
        case ServiceEventType::kAuditFailure:
            return LOG_AUTHPRIV | LOG_WARNING;
    }
    return LOG_DAEMON | LOG_WARNING;
}

// The log reads UTF-8; bytes that are not valid in the game's code page go as they are.
std::string ForLog(const CServerString& text) {
    std::optional<std::string> utf8 = CodePage::ToUtf8(text.GetData());
    return utf8 ? std::move(*utf8) : std::string(text.GetData());
}

}  // namespace

void ReportServiceEvent(const CServerString& source, const char* format, ...) {
    CServerString message;
    va_list arguments;
    va_start(arguments, format);
    message.FormatList(format, arguments);
    va_end(arguments);
    WriteServiceEvent(source, message, ServiceEventType::kWarning);
}

void WriteServiceEvent(const CServerString& source, const CServerString& message,
                       ServiceEventType type) {
    const int lastError = errno;
    const std::string ident = ForLog(source);
    const std::string text =
        '\n' + ForLog(message) + "\nGetLastError() returned =" + std::to_string(lastError);
    std::lock_guard lock(g_logMutex);
    ::openlog(ident.c_str(), LOG_PID, LOG_DAEMON);
    ::syslog(PriorityOf(type), "%s", text.c_str());
    ::closelog();
}

}  // namespace serverlib
