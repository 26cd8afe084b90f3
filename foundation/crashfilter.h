// Installs the process's crash handler, reporting its own failures to the debug log.
#pragma once

void InstallCrashFilter();

// The process's crash handler as a process-wide object: building it installs the filter.
struct CrashHandler {
    CrashHandler() { InstallCrashFilter(); }
};
