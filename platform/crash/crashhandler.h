// Leaves a call-stack file and a dump file beside the program when a fatal signal ends it.
#pragma once

#include <string>

namespace platform {

struct CrashHooks {
    // Receives the handler's own report lines ("EXCEPTION - ...").
    void (*log)(const std::string& line) = nullptr;
    // The time text between the program path and the files' endings.
    std::string (*fileStamp)() = nullptr;
};

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP and SIGABRT, on its own
// stack so that a stack overflow is caught too. On such a signal it writes
// "<program path> <stamp>CallStack.txt" and "<program path> <stamp>.mdmp", then lets the
// signal end the process as it would have without the handler.
void InstallCrashHandler(CrashHooks hooks);

}  // namespace platform
