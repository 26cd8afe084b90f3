// The console: installs the crash handler before any other process-wide object is built,
// hands the application its tool forms, then runs it.
#include "console/consoletools.h"
#include "foundation/crashfilter.h"
#include "foundation/startuporder.h"
#include "shell/frame/korvixapp.h"

CrashHandler g_CrashHandler __attribute__((init_priority(StartupOrder::kCrashHandler)));

int main(int argc, char** argv) {
    theApp.SetTools(ConsoleTools());
    return theApp.Run(argc, argv);
}
