// Installs the process's crash handler, reporting its own failures to the debug log.
#pragma once

void InstallCrashFilter();
