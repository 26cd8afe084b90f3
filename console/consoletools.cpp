/*
 * The console's tool table: one constant entry per tool form, giving its key, class name, tree
 * caption, child id, access gate, whether it writes, the menu-authority row it checks, whether it
 * selects a world, a factory that builds the form and, for the server status and OP manager forms
 * only, a start-up load function. ConsoleTools hands out a span over this static array, so callers
 * may keep it for the program's whole run. Child ids are not unique: the item editor, guild data
 * and guild academy entries all use 144.
 */
#include "console/consoletools.h"

#include "accounts/formaccounteditor.h"
#include "accounts/formchareditor.h"
#include "accounts/formstorage.h"
#include "foundation/menuauthoritytable.h"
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

namespace {

using enum ToolGate;
using Row = MenuAuthorityTable::Row;
// Fills the authority-row field of entries that name no menu-authority row; -1 matches no row
// index.
constexpr int kNoRow = -1;

// key, class, tree caption, child id, gate, writes, authority row, selects a world, factory,
// start-up load
constexpr ToolEntry kTools[] = {
    {ToolKey::kLogon, "CFormMain", "<The Torvane Server>", 131, Everyone, false, kNoRow, false,
     &MakeTool<CFormMain>},
    {ToolKey::kServerStatus, "CFormServerStatus", "Server service status", 5, ServerStatus, true,
     kNoRow, false, &MakeTool<CFormServerStatus>, &CFormServerStatus::LoadAtStart},
    {ToolKey::kMonitor, "CFormMonitor", "Monitor", 198, Everyone, false, kNoRow, false,
     &MakeTool<CFormMonitor>},
    {ToolKey::kServerNotify, "CFormServerNotify", "Server notify", 143, NotEngineer, true, kNoRow,
     false, &MakeTool<CFormServerNotify>},
    {ToolKey::kNotifyScheduler, "CFormServerNotifyScheduler", "Server notify scheduler", 226,
     NotEngineer, true, kNoRow, false, &MakeTool<CFormServerNotifyScheduler>},
    {ToolKey::kExpDropEvent, "CFormExpDropEvent", "   ", 202, DeveloperOnly, false, kNoRow, false,
     &MakeTool<CFormExpDropEvent>},
    {ToolKey::kAccountEditor, "CFormAccountEditor", "Account editor", 132, NotEngineer, true,
     Row::kAccountBase, true, &MakeTool<CFormAccountEditor>},
    {ToolKey::kCharEditor, "CFormCharEditor", "Character editor", 133, NotEngineer, true,
     Row::kCharacterBase, true, &MakeTool<CFormCharEditor>},
    {ToolKey::kItemEditor, "CFormItemEditor", "Item editor", 144, NotEngineer, true,
     Row::kItemBase, true, &MakeTool<CFormItemEditor>},
    {ToolKey::kStorage, "CFormStorage", "Storage", 199, NotEngineer, true, Row::kItemBase, false,
     &MakeTool<CFormStorage>},
    {ToolKey::kGuildEditor, "CFormGuildEditor", "Guild Data", 144, NotEngineer, true,
     Row::kCharacterBase, false, &MakeTool<CFormGuildEditor>},
    {ToolKey::kGuildAcademy, "GuildAcademyEditor", "Guild Academy Data", 144, NotEngineer, true,
     Row::kCharacterBase, false, &MakeTool<GuildAcademyEditor>},
    {ToolKey::kKingdomQuest, "CFormKingdomQuest", "Kingdom Quest Editor", 171, NotEngineer, true,
     Row::kKingdomQuestSet, true, &MakeTool<CFormKingdomQuest>},
    {ToolKey::kEventEditor, "CFormEventEditor", "   ", 176, DeveloperOnly, false, kNoRow, true,
     &MakeTool<CFormEventEditor>},
    {ToolKey::kLogViewer, "CFormLogViewer", "Log viewer", 145, NotEngineer, false, kNoRow, true,
     &MakeTool<CFormLogViewer>},
    {ToolKey::kReportViewer, "CFormReportViewer", "Report/Prison viewer", 195, NotEngineer, true,
     kNoRow, false, &MakeTool<CFormReportViewer>},
    {ToolKey::kStatistics, "CFormStatistics", "Statistics", 148, MasterOrAbove, true, kNoRow, false,
     &MakeTool<CFormStatistics>},
    {ToolKey::kOpManager, "CFormOPManager", "OP Manager", 165, MasterOrAbove, false, kNoRow, false,
     &MakeTool<CFormOPManager>, &CFormOPManager::LoadAtStart},
    {ToolKey::kGuildTournament, "CFormGuildTournament", "Guild Tournament", 116, NotEngineer, true,
     kNoRow, false, &MakeTool<CFormGuildTournament>},
};

}  // namespace

// A span over all 19 entries in table order; the array has static storage, so the span never
// dangles.
std::span<const ToolEntry> ConsoleTools() { return kTools; }
