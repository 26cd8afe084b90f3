/*
 * Runs the server monitor: a chosen server-info script fills the list with one row per readable
 * record, and Start makes one CMonitorSession for each checked row whose type is not kNoService. A
 * 100 ms timer calls Tick on every session with the time from g_clock, and the sessions report
 * back through the Listener methods here, reading and writing their row's text, asking for the
 * interval and mail settings, and raising Alarm. m_RowRecords maps each list row to its script
 * record, so rows and records stay matched when some records cannot be read. Stop kills the timer
 * before stopping the sessions, so no stopped session gets a tick.
 */
#include "shell/tools/formmonitor.h"

#include <chrono>

#include "foundation/debuglog.h"
#include "platform/fs/folders.h"
#include "platform/ui/control.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/spinctrl.h"
#include "shell/tools/maildlg.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/serverinfolist.h"


namespace {

using C = CFormMonitor;

// Only the interval is bound to a Settings member, limited to 0 to 1000 seconds; the field table
// uses these bounds for the spin range and for the exchange.
constexpr kit::Field<C::Settings> kFields[] = {
    {C::IDC_SCRIPT_LIST, ui::Kind::DropList, "Server list"},
    {C::IDC_CHECK_ALL, ui::Kind::Button, "Uncheck"},
    kit::Number<&C::Settings::interval>({C::IDC_INTERVAL, ui::Kind::NumberEdit, ""}, 0, 1000),
    {C::IDC_INTERVAL_SPIN, ui::Kind::Spin, ""},
    {0, ui::Kind::Static, "Sec"},
    {C::IDC_START_STOP, ui::Kind::Button, "Start", ui::Flag::Default},
    {C::IDC_SEND_MAIL, ui::Kind::Check, "Send Mail"},
    {C::IDC_SERVER_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes | ui::Flag::Wide,
     "Server,180;Count,50;Connection Status,820"},
};

const kit::FieldTable<C::Settings>& Fields() {
    static const kit::FieldTable<C::Settings> table{kFields};
    return table;
}

constexpr std::int32_t kNoService = -1;

// The steady clock in milliseconds, cut to 32 bits, wraps about every 49.7 days (2^32 ms); Alarm
// subtracts unsigned values, so it still measures the gap across a wrap.
std::uint32_t SystemMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// One clock for the whole file; SetClock swaps it, and nullptr brings back SystemMs.
std::uint32_t (*g_clock)() = SystemMs;

}  // namespace

// When the sound player reports an error, the line goes to the debug log with an ERROR prefix.
CFormMonitor::CFormMonitor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kMonitor),
      m_Sound([](const std::string& line) { DebugMsg("ERROR - %s", line.c_str()); }) {}

void CFormMonitor::SetClock(std::uint32_t (*now)()) { g_clock = now ? now : SystemMs; }

std::span<const ui::ControlSpec> CFormMonitor::ControlTable() const { return Fields().Controls(); }

void CFormMonitor::DoDataExchange(ui::DataExchange& dx) { Fields().Exchange(dx, m_settings); }

void CFormMonitor::ConnectHandlers() {
    On(IDC_SCRIPT_LIST, ui::Event::SelChange, &C::LoadList);
    On(IDC_CHECK_ALL, ui::Event::Clicked, &C::OnCheckAll);
    On(IDC_START_STOP, ui::Event::Clicked, &C::OnStartStop);
    On(IDC_SEND_MAIL, ui::Event::Clicked, &C::OnSendMail);
}

void CFormMonitor::OnToolInitialUpdate() {
    // Sets the spin ranges before its position, so the start value lies inside 0 to 1000.
    Fields().SetSpinRanges(*this);
    Spin(IDC_INTERVAL_SPIN).SetPos(m_settings.interval);
    UpdateData(false);
    ServerInfoList::FillCombo(Combo(IDC_SCRIPT_LIST));
    LoadList();
}

void CFormMonitor::LoadList() {
    UpdateData(true);
    const std::string name = GetItemText(IDC_SCRIPT_LIST);
    // An empty name or a failed load leaves the previous list and row map as they were.
    if (name.empty() || !ServerInfoList::Load(m_ServerInfo, name, Msg(), Context().messages)) return;
    m_bCheckAll = true;
    SetItemText(IDC_CHECK_ALL, "Uncheck");
    ui::ReportList& list = List(IDC_SERVER_LIST);
    list.DeleteAllItems();
    m_RowRecords.clear();
    for (std::int32_t record = 0; record < m_ServerInfo.GetRecordCount(); ++record) {
        SERVER_INFO server;
        if (!m_ServerInfo.GetServerInfo(server, record)) continue;
        const int row = list.InsertItem(list.GetItemCount(), server.name);
        // Rows whose server type is kNoService start unchecked.
        list.SetItemCheck(row, server.type != kNoService);
        m_RowRecords.push_back(record);
    }
}

void CFormMonitor::OnCheckAll() {
    m_bCheckAll = !m_bCheckAll;
    ui::ReportList& list = List(IDC_SERVER_LIST);
    for (int row = 0; row < static_cast<int>(m_RowRecords.size()); ++row) {
        SERVER_INFO server;
        m_ServerInfo.GetServerInfo(server, m_RowRecords[row]);
        // Even Check leaves kNoService rows unchecked.
        list.SetItemCheck(row, m_bCheckAll && server.type != kNoService);
    }
    SetItemText(IDC_CHECK_ALL, m_bCheckAll ? "Uncheck" : "Check");
}

void CFormMonitor::OnStartStop() { m_bRunning ? Stop() : Start(); }

void CFormMonitor::Start() {
    // If the settings are refused, the monitor stays stopped and nothing changes.
    if (!UpdateData(true)) return;
    m_bRunning = true;
    SetItemText(IDC_START_STOP, "Stop");
    EnableSettings(false);
    m_Sessions.clear();
    ui::ReportList& list = List(IDC_SERVER_LIST);
    for (int row = 0; row < static_cast<int>(m_RowRecords.size()); ++row) {
        SERVER_INFO server;
        // The check mark alone is not enough, since the operator can check a kNoService row by
        // hand.
        if (list.GetItemCheck(row) && m_ServerInfo.GetServerInfo(server, m_RowRecords[row]) &&
            server.type != kNoService)
            m_Sessions.push_back(
                std::make_unique<CMonitorSession>(server, row, *this, Context().messages));
    }
    // Every session is created before any of them starts.
    for (auto& session : m_Sessions) session->Start();
    SetTimer(kTimerId, kTimerPeriodMs);
}

void CFormMonitor::Stop() {
    KillTimer(kTimerId);
    for (auto& session : m_Sessions) session->Stop();
    m_bRunning = false;
    SetItemText(IDC_START_STOP, "Start");
    EnableSettings(true);
}

void CFormMonitor::EnableSettings(bool enable) {
    for (int id : {IDC_SCRIPT_LIST, IDC_CHECK_ALL, IDC_INTERVAL, IDC_INTERVAL_SPIN})
        EnableItem(id, enable);
}

void CFormMonitor::OnSendMail() {
    m_bMailEnabled = Item(IDC_SEND_MAIL).GetCheck() != 0;
    if (!m_bMailEnabled) return;
    CMailDlg dialog;
    // Only a result of 1 takes the dialog's settings and reads the route; any other result
    // unchecks the box again and turns mail off.
    if (dialog.DoModal(this) == 1) {
        m_Mailer.SetSettings(dialog.m_settings);
        ReadMailRoute();
        return;
    }
    Item(IDC_SEND_MAIL).SetCheck(0);
    m_bMailEnabled = false;
}

// The route is read again each time mail is turned on; for a missing or broken file the route is
// still set and a warning is shown.
void CFormMonitor::ReadMailRoute() {
    const MailRouteRead read = MailRouteFile::Read(MailRouteFile::kName);
    m_Mailer.SetRoute(read.route);
    if (read.outcome == MailRouteRead::kMissing)
        ShowLine(std::string("WARNING - Error mail goes nowhere: there is no ") +
                     MailRouteFile::kName + ".",
                 1);
    else if (read.outcome == MailRouteRead::kBroken)
        ShowLine("WARNING - Error mail goes nowhere: " + read.problem, 1);
}

void CFormMonitor::OnTimer(int id) {
    // Ticks are ignored for other timer ids and once the monitor has stopped; every session gets
    // the same time.
    if (id != kTimerId || !m_bRunning) return;
    const std::uint32_t now = g_clock();
    for (auto& session : m_Sessions) session->Tick(now);
}

std::string CFormMonitor::RowText(int row, int column) const {
    return List(IDC_SERVER_LIST).GetItemText(row, column);
}

void CFormMonitor::SetRowText(int row, int column, const std::string& text) {
    List(IDC_SERVER_LIST).SetItemText(row, column, text);
}

void CFormMonitor::Alarm(std::uint32_t now) {
    // The first alarm always sounds. Example: a last alarm at 10000 and now 12500 gives 2500 <
    // 3000, so it is skipped; at 13000 it sounds again.
    if (m_LastAlarm && now - *m_LastAlarm < kAlarmPauseMs) return;
    ShowLine(kAlarmLine, 1);
    m_LastAlarm = now;
    // The sound's path is built once, from the program folder.
    if (m_AlarmPath.empty()) m_AlarmPath = platform::ProgramFolder() + kAlarmSound;
    // The tick that sounds the alarm waits here until the sound has played; the timer does not
    // fire again inside its own tick, so no session ticks meanwhile.
    m_Sound.Play(m_AlarmPath);
}
