/*
 * Gives the platform crash handler a debug-log writer for its lines and a source of timestamp
 * text.
 */
#include "foundation/crashfilter.h"

#include "foundation/debuglog.h"
#include "platform/crash/crashhandler.h"

void InstallCrashFilter() {
    platform::InstallCrashHandler({
        [](const std::string& line) { DebugMsg("%s", line.c_str()); },
        [] { return GetFileTimeStampText(0); },
    });
}
