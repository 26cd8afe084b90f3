/*
 * Loads notify schedule records from a script file into a checkable list, one Entry per row
 * holding the record, its message text, a status and its own CNotifySession. A one-second timer
 * ticks the sessions of running rows, writes their status texts and stops rows whose session has
 * ended. While automatic mode is on, it also matches each stopped, checked row against local time
 * once per minute and starts the matches. Status moves from kStopped to kRunning only in
 * StartEntry and back only in StopEntry. Rows given an error status at load are skipped by both
 * automatic and manual starts.
 */
#include "shell/tools/formservernotifyscheduler.h"

#include <filesystem>

#include "foundation/debuglog.h"
#include "foundation/gamepath.h"
#include "foundation/gametext.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/tokenizer.h"
#include "platform/shell/shellverbs.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/spinctrl.h"
#include "shell/serverops/noticeclock.h"


namespace {
using C = CFormServerNotifyScheduler;
// Column order follows the row AddEntry builds: server, status, the five date fields, week of
// month, weekday and the message file.
constexpr ui::ControlSpec kControls[] = {
    {C::IDC_LOAD, ui::Kind::Button, "Load schedule"},
    {C::IDC_EDIT_FILE, ui::Kind::Button, "Edit"},
    {C::IDC_PATH, ui::Kind::Static, "Static"},
    {C::IDC_OPEN_FOLDER, ui::Kind::Button, "..."},
    {0, ui::Kind::Static, "Schedule list"},
    {C::IDC_SCHEDULE_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes | ui::Flag::MultiSelect,
     "Server,100;Status,60;Year,40;Month,46;Day,40;Hour,40;Minute,46;WC,30;Week,40;"
     "Notify message file name,420"},
    {C::IDC_MESSAGE, ui::Kind::Edit, "", ui::Flag::MultiLine | ui::Flag::ReadOnly},
    {0, ui::Kind::Static, "Line delay (sec)", ui::Flag::Center},
    {C::IDC_DELAY, ui::Kind::Edit, ""},
    {C::IDC_DELAY_SPIN, ui::Kind::Spin},
    {C::IDC_SECOND, ui::Kind::Progress, ""},
    {C::IDC_AUTO, ui::Kind::Button, "Scheduler AUTO\nstart/stop"},
    {C::IDC_MANUAL, ui::Kind::Button, "Manual\nstart/stop"},
};
// The Status column, written by AddEntry, OnTimer and StopEntry.
constexpr int kStatusColumn = 1;
}  // namespace

std::span<const ui::ControlSpec> CFormServerNotifyScheduler::ControlTable() const { return kControls; }

void CFormServerNotifyScheduler::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_PATH, m_path);
    // The bounds 1 to 99 match the spin's range.
    dx.Text(IDC_DELAY, m_delay, 1, 99);
}

void CFormServerNotifyScheduler::ConnectHandlers() {
    On(IDC_LOAD, ui::Event::Clicked, &C::LoadSchedule);
    On(IDC_EDIT_FILE, ui::Event::Clicked, &C::OnEdit);
    On(IDC_OPEN_FOLDER, ui::Event::Clicked, &C::OnOpenFolder);
    On(IDC_AUTO, ui::Event::Clicked, &C::OnAutoToggle);
    On(IDC_MANUAL, ui::Event::Clicked, &C::OnManual);
    On(IDC_SCHEDULE_LIST, ui::Event::ItemClick, &C::OnListClick);
}

void CFormServerNotifyScheduler::OnToolInitialUpdate() {
    List(IDC_SCHEDULE_LIST).DeleteAllItems();
    // The bar shows the current second, 0 to 59, while automatic mode is on, and 0 otherwise.
    Progress(IDC_SECOND).SetRange(0, 59);
    Progress(IDC_SECOND).SetPos(0);
    Spin(IDC_DELAY_SPIN).SetRange(1, 99);
    Spin(IDC_DELAY_SPIN).SetPos(3);
    m_path = kSchedulePath;
    SetItemText(IDC_PATH, m_path);
    // The timer runs from the start, but OnTimer does nothing until entries exist.
    SetTimer(kTimerId, kTimerMs);
    LoadSchedule();
}

void CFormServerNotifyScheduler::ApplyOperatorLevel(std::uint8_t level) {
    for (int id : {IDC_AUTO, IDC_MANUAL}) EnableItem(id, MayWriteUngated(level));
}

void CFormServerNotifyScheduler::LoadSchedule() {
    // UpdateData first takes the path and delay from the form; if it fails, the loaded schedule is
    // kept.
    if (!UpdateData(true)) return;
    // Running sessions are stopped, and report STOP, before the entries that own them are
    // destroyed.
    StopAllEntries();
    m_entries.clear();
    List(IDC_SCHEDULE_LIST).DeleteAllItems();
    Scripter script;
    if (!script.LoadScript(m_path)) {
        ShowLine("FAILED - Notify scheduler read failed(" + m_path + ")");
        for (int i = 0; i < script.GetMessageCount(); ++i) ShowLine(*script.GetMessageLine(i));
        return;
    }
    // An empty schedule ends without the SUCCESS line.
    if (script.GetDataCount() == 0) return;
    for (int i = 0; i < script.GetDataCount(); ++i) {
        // A record that Read rejects is reported by its record index and gets no row, so row and
        // record indices can differ; recordIndex keeps the record's.
        const std::optional<NotifySchedule> record = NotifySchedule::Read(script, i);
        if (record)
            AddEntry(*record, i);
        else
            ShowLine("FAIL - Notify schedule record has not eight numbers and two texts, index=" +
                         std::to_string(i),
                     1);
    }
    // The count includes rows that got an error status while being added.
    ShowLine("SUCCESS - Notify scheduler read done. " + std::to_string(m_entries.size()) +
             " schedule setted.");
}

void CFormServerNotifyScheduler::AddEntry(const NotifySchedule& record, int recordIndex) {
    auto entry = std::make_unique<Entry>(Context().messages);
    entry->record = record;
    entry->recordIndex = recordIndex;
    ui::ReportList& list = List(IDC_SCHEDULE_LIST);
    // Every row starts as Stop, matching the kStopped status of a new Entry; its checkbox comes
    // from the record's checked field.
    const int row = list.AddRow({record.server, "Stop", std::to_string(record.year),
                                 std::to_string(record.month), std::to_string(record.day),
                                 std::to_string(record.hour), std::to_string(record.minute),
                                 std::to_string(record.weekOfMonth), std::to_string(record.weekday),
                                 record.messageFile});
    list.SetItemCheck(row, record.checked != 0);
    // index is the new entry's position, equal to its list row because rows and entries are added
    // and cleared together.
    const int index = static_cast<int>(m_entries.size());
    m_entries.push_back(std::move(entry));
    Entry& added = *m_entries.back();

    CTokenizer file;
    if (file.OpenFile(record.messageFile)) {
        // The message file is read as game text and kept in UTF-8 for the session and for the
        // message edit.
        added.message = GameTextToUtf8(std::string_view(file.Text(), file.TextSize()));
    } else {
        added.status = kMessageFileError;
        list.SetItemText(row, kStatusColumn, "Msg Err");
        ShowLine("FAIL - Notify message file '" + record.messageFile +
                     "' error, index=" + std::to_string(recordIndex),
                 1);
    }
    // Both checks run; when both fail, the row ends with the later status, kServerInfoError and
    // Server Info Err.
    if (!ResolveServer(record.server, index)) {
        added.status = kServerInfoError;
        list.SetItemText(row, kStatusColumn, "Server Info Err");
        ShowLine("FAIL - Notify server '" + record.server +
                     "' info not found, index=" + std::to_string(recordIndex),
                 1);
    }
}

int CFormServerNotifyScheduler::ResolveServer(const std::string& server, int index) {
    // at() throws on a bad index; AimAt returns an empty string on success and the reason
    // otherwise.
    const std::string failure = m_entries.at(index)->session.AimAt(Context().serverInfo, server);
    if (failure.empty()) return 1;
    ShowLine(failure, 1);
    return 0;
}

std::string CFormServerNotifyScheduler::EntryName(const Entry& entry) const {
    return entry.record.server + ", " + entry.record.messageFile;
}

int CFormServerNotifyScheduler::StartEntry(int index) {
    // Always returns 1. The line delay is a static shared by all sessions, so each start sets it
    // from m_delay as last read by LoadSchedule or OnManual.
    Entry& entry = *m_entries.at(index);
    entry.status = kRunning;
    entry.session.SetScheduled(true);
    entry.session.SetMessage(entry.message);
    CNotifySession::s_lineDelaySec = m_delay;
    entry.session.Start();
    ShowLine("START - Server notify - " + EntryName(entry));
    return 1;
}

int CFormServerNotifyScheduler::StopEntry(int index) {
    Entry& entry = *m_entries.at(index);
    // The session is stopped whatever the status, so a row with an error status is still told to
    // stop.
    entry.session.Stop();
    // Rows that cannot run keep their error status and say nothing.
    if (entry.status != kRunning) return 1;
    entry.status = kStopped;
    // The entry index doubles as the list row.
    List(IDC_SCHEDULE_LIST).SetItemText(index, kStatusColumn, "Stop");
    ShowLine("STOP - Server notify - " + EntryName(entry));
    return 1;
}

void CFormServerNotifyScheduler::StopAllEntries() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) StopEntry(static_cast<int>(i));
}

void CFormServerNotifyScheduler::OnTimer(int id) {
    // With no entries nothing happens, not even the seconds bar or minute matching.
    if (id != kTimerId || m_entries.empty()) return;
    ui::ReportList& list = List(IDC_SCHEDULE_LIST);
    const std::uint32_t tick = NoticeClock::TickMs();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        // Only running rows are ticked, all with one clock reading and before any new start, so a
        // row started this second gets its first tick a second later.
        if (entry.status != kRunning) continue;
        entry.session.Tick(tick);
        list.SetItemText(static_cast<int>(i), kStatusColumn, entry.session.StatusText());
        const int state = entry.session.GetState();
        // The status column shows a failure only until the row stops, so the list of
        // messages keeps it.
        if (state == CNotifySession::kFailed)
            ShowLine("FAIL - Server notify - " + EntryName(entry) + ": " +
                         entry.session.StatusText(),
                     1);
        // An ended session stops its row, and StopEntry rewrites the status column to Stop.
        if (state == CNotifySession::kStopped || state == CNotifySession::kFailed ||
            state == CNotifySession::kAllSent)
            StopEntry(static_cast<int>(i));
    }
    if (!m_automatic) {
        Progress(IDC_SECOND).SetPos(0);
        return;
    }
    const std::time_t now = NoticeClock::Now();
    std::tm local{};
    localtime_r(&now, &local);
    Progress(IDC_SECOND).SetPos(local.tm_sec);
    // minute is the time at second 0 of the current minute. Ticks at 10:05:00 and 10:05:59 both
    // give the 10:05 start, so only the first one calls StartMatchingEntries, and a minute whose
    // second-0 tick is missed is still matched at 10:05:01.
    const std::time_t minute = now - local.tm_sec;
    if (minute == m_matchedMinute) return;
    m_matchedMinute = minute;
    StartMatchingEntries(local);
}

void CFormServerNotifyScheduler::StartMatchingEntries(const std::tm& local) {
    ui::ReportList& list = List(IDC_SCHEDULE_LIST);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = *m_entries[i];
        // Only stopped rows start, so a row still running from an earlier match is not restarted,
        // and error rows are skipped.
        if (entry.status != kStopped) continue;
        // The checkbox is read from the list when the match is made, so checking or unchecking a
        // row takes effect without reloading.
        entry.record.checked = list.GetItemCheck(static_cast<int>(i)) ? 1 : 0;
        if (entry.record.checked && entry.record.Matches(local)) StartEntry(static_cast<int>(i));
    }
}

void CFormServerNotifyScheduler::OnAutoToggle() {
    m_automatic = !m_automatic;
    if (m_automatic) {
        // Switched on inside a minute, the scheduler waits for the next one, as it would
        // have had it only looked at second 0.
        const std::time_t now = NoticeClock::Now();
        std::tm local{};
        localtime_r(&now, &local);
        // Switched on at 10:05:20, the mark becomes 10:05:00 and the first match is at 10:06;
        // switched on at exactly second 0, -1 lets the next tick match the current minute.
        m_matchedMinute = local.tm_sec == 0 ? -1 : now - local.tm_sec;
    }
    ShowLine(m_automatic ? "ACTIVE AUTO NOTIFY SCHEDULER." : "INACTIVE AUTO NOTIFY SCHEDULER.", 1);
}

void CFormServerNotifyScheduler::OnManual() {
    // UpdateData brings in the delay that rows started here will use.
    if (!UpdateData(true)) return;
    const std::vector<int> rows = List(IDC_SCHEDULE_LIST).GetSelectedRows();
    for (int row : rows) {
        if (row < 0 || row >= static_cast<int>(m_entries.size())) continue;
        const int status = m_entries[static_cast<std::size_t>(row)]->status;
        // Selected rows toggle whatever their checkbox and date pattern: a stopped row starts, a
        // running row stops, and error rows are left alone.
        if (status == kStopped)
            StartEntry(row);
        else if (status == kRunning)
            StopEntry(row);
    }
}

void CFormServerNotifyScheduler::OnListClick(const ui::Notify& click) {
    // A click away from any row gives a row outside the entries and is ignored.
    if (click.row < 0 || click.row >= static_cast<int>(m_entries.size())) return;
    SetItemText(IDC_MESSAGE, m_entries[static_cast<std::size_t>(click.row)]->message);
}

void CFormServerNotifyScheduler::OnEdit() {
    // Two failures are reported: ShellOpen failing outright, here, and the later end that
    // ReportUnopened handles.
    if (!platform::ShellOpen(m_path, ReportUnopened(m_path))) ReportShellFailure(m_path);
}

void CFormServerNotifyScheduler::OnOpenFolder() {
    // The folder is taken from the resolved, absolute path, which the failure messages also show.
    const std::string full = std::filesystem::absolute(GamePath::Resolve(m_path)).string();
    if (!platform::ShellExplore(GamePath::Folder(full), ReportUnopened(full)))
        ReportShellFailure(full);
}

// xdg-open starts at once and only then finds that no application takes the file (a machine
// without a desktop has none), so its end is reported when it comes, from the reaping thread.
platform::ProgramFailed CFormServerNotifyScheduler::ReportUnopened(const std::string& path) const {
    // path is captured by value because the callback can run after this call returns; messages is
    // a reference to the context's list.
    return [&messages = Context().messages, path](int status) {
        messages.AddMessage("FAIL - Open scheduler file: " + path +
                                ", no program could open it (xdg-open ended with " +
                                std::to_string(status) + ")",
                            1);
    };
}

void CFormServerNotifyScheduler::ReportShellFailure(const std::string& path) {
    ShowLine("FAIL - Open scheduler file: " + path + ", Error=" + GetErrorText(0, 0), 1);
}
