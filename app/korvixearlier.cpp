// The earlier edition's console: reads its server-info scripts as plain text, hands the
// application the earlier tool forms, then runs it. The crash handler comes first, as in the
// console.
#include "earlier/forms/earliertools.h"
#include "foundation/crashfilter.h"
#include "foundation/script/serverinfoedition.h"
#include "foundation/startuporder.h"
#include "shell/frame/korvixapp.h"

CrashHandler g_CrashHandler __attribute__((init_priority(StartupOrder::kCrashHandler)));

int main(int argc, char** argv) {
    ServerInfoEdition::Set(ServerInfoEdition::kEarlier);
    theApp.SetTools(EarlierTools());
    return theApp.Run(argc, argv);
}
