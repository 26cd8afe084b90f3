// The console: installs the crash handler before any other process-wide object is built,
// registers every tool form class for the frame, then runs the application.
#include "accounts/formaccounteditor.h"
#include "accounts/formchareditor.h"
#include "accounts/formstorage.h"
#include "foundation/crashfilter.h"
#include "foundation/startuporder.h"
#include "items/formeventeditor.h"
#include "items/formguildeditor.h"
#include "items/formguildtournament.h"
#include "items/formitemeditor.h"
#include "items/formkingdomquest.h"
#include "items/guildacademyeditor.h"
#include "logs/formlogviewer.h"
#include "logs/formreportviewer.h"
#include "logs/formstatistics.h"
#include "shell/tools/formexpdropevent.h"
#include "shell/tools/formmain.h"
#include "shell/tools/formmonitor.h"
#include "shell/tools/formopmanager.h"
#include "shell/tools/formservernotify.h"
#include "shell/tools/formservernotifyscheduler.h"
#include "shell/tools/formserverstatus.h"
#include "shell/frame/korvixapp.h"

CrashHandler g_CrashHandler __attribute__((init_priority(StartupOrder::kCrashHandler)));

int main(int argc, char** argv) {
    ToolFormRegistry::Add<CFormMain>("CFormMain");
    ToolFormRegistry::Add<CFormServerStatus>("CFormServerStatus");
    ToolFormRegistry::Add<CFormMonitor>("CFormMonitor");
    ToolFormRegistry::Add<CFormServerNotify>("CFormServerNotify");
    ToolFormRegistry::Add<CFormServerNotifyScheduler>("CFormServerNotifyScheduler");
    ToolFormRegistry::Add<CFormExpDropEvent>("CFormExpDropEvent");
    ToolFormRegistry::Add<CFormAccountEditor>("CFormAccountEditor");
    ToolFormRegistry::Add<CFormCharEditor>("CFormCharEditor");
    ToolFormRegistry::Add<CFormItemEditor>("CFormItemEditor");
    ToolFormRegistry::Add<CFormStorage>("CFormStorage");
    ToolFormRegistry::Add<CFormGuildEditor>("CFormGuildEditor");
    ToolFormRegistry::Add<GuildAcademyEditor>("GuildAcademyEditor");
    ToolFormRegistry::Add<CFormKingdomQuest>("CFormKingdomQuest");
    ToolFormRegistry::Add<CFormEventEditor>("CFormEventEditor");
    ToolFormRegistry::Add<CFormLogViewer>("CFormLogViewer");
    ToolFormRegistry::Add<CFormReportViewer>("CFormReportViewer");
    ToolFormRegistry::Add<CFormStatistics>("CFormStatistics");
    ToolFormRegistry::Add<CFormOPManager>("CFormOPManager");
    ToolFormRegistry::Add<CFormGuildTournament>("CFormGuildTournament");
    return theApp.Run(argc, argv);
}
