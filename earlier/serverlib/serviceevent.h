// Writes a game-server process's events to the system log, each kind at its own priority.
#pragma once

#include "earlier/serverlib/serverstring.h"

namespace serverlib {

enum class ServiceEventType {
    kSuccess = 0,
    kError = 1,
    kWarning = 2,
    kInformation = 4,
    kAuditSuccess = 8,
    kAuditFailure = 16,
};

// Formats the message, however long, and writes it as a warning.
void ReportServiceEvent(const CServerString& source, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Writes one entry under the source's name, followed by the error number the calling thread
// held when it called.
void WriteServiceEvent(const CServerString& source, const CServerString& message,
                       ServiceEventType type);

}  // namespace serverlib
