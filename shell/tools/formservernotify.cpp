/*
 * Sends one notice to the checked worlds of a list filled from the server script, through one
 * CNotifySession per world that a 100 ms timer steps until every session has finished.
 * OnAutoNotify builds the sessions in PrepareSessions, gives each the message and sets the statics
 * all sessions share: the world list (s_list), lines per message, lines sent so far and the line
 * delay. OnTimer ticks the sessions and moves the progress bar from the shared line count. Finish
 * then reports each world that failed or fell short, and StopAll drops the sessions. OnCheckText
 * rewrites the notice so that each line fits kMaxLineBytes.
 */
#include "shell/tools/formservernotify.h"

#include "foundation/codepage.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/serverinfo.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/spinctrl.h"
#include "shell/serverops/noticeclock.h"


namespace {
using C = CFormServerNotify;
// Column specs are name,width pairs separated by semicolons; columns 1 and 2 are the Line and
// Status texts that ClearRowTexts empties.
constexpr ui::ControlSpec kControls[] = {
    {C::IDC_WORLD_LIST, ui::Kind::ReportList, "", ui::Flag::CheckBoxes,
     "Server,100;Line,50;Status,420"},
    {C::IDC_CHECK_ALL, ui::Kind::Button, "Check"},
    {C::IDC_PROGRESS, ui::Kind::Progress, ""},
    {C::IDC_CHECK_TEXT, ui::Kind::Button, "Check Text"},
    {0, ui::Kind::Static, "Automatic Notify Delay Time(sec). Can Notify Only Seleted Area.",
     ui::Flag::Center},
    {C::IDC_DELAY, ui::Kind::NumberEdit, ""},
    {C::IDC_DELAY_SPIN, ui::Kind::Spin},
    {C::IDC_AUTO_NOTIFY, ui::Kind::Button, "Auto Notify", ui::Flag::Default},
    {C::IDC_NOTICE, ui::Kind::Edit, "", ui::Flag::MultiLine},
};
// What "Auto Notify" locks while the notice is sent; the world list stays usable.
constexpr int kInputs[] = {C::IDC_CHECK_ALL, C::IDC_DELAY,  C::IDC_DELAY_SPIN,
                           C::IDC_AUTO_NOTIFY, C::IDC_NOTICE, C::IDC_CHECK_TEXT};
}  // namespace

std::span<const ui::ControlSpec> CFormServerNotify::ControlTable() const { return kControls; }

CFormServerNotify::~CFormServerNotify() {
    // Only a pointer that still names this form's list is cleared, so the static does not outlive
    // the list; a pointer naming any other list is left alone.
    if (IsCreated() && CNotifySession::s_list == &List(IDC_WORLD_LIST))
        CNotifySession::s_list = nullptr;
}

void CFormServerNotify::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_DELAY, m_delay);
    dx.Text(IDC_NOTICE, m_notice);
}

void CFormServerNotify::ConnectHandlers() {
    On(IDC_CHECK_ALL, ui::Event::Clicked, &C::OnCheckAll);
    On(IDC_CHECK_TEXT, ui::Event::Clicked, &C::OnCheckText);
    On(IDC_AUTO_NOTIFY, ui::Event::Clicked, &C::OnAutoNotify);
}

void CFormServerNotify::OnToolInitialUpdate() {
    // OnAutoNotify sets the range to lines times sessions before each send.
    Progress(IDC_PROGRESS).SetRange(0, 1);
    Progress(IDC_PROGRESS).SetPos(0);
    Spin(IDC_DELAY_SPIN).SetRange(0, 1000);
    Spin(IDC_DELAY_SPIN).SetPos(3);
    ui::ReportList& list = List(IDC_WORLD_LIST);
    CNotifySession::s_list = &list;
    WORLD_INFO world;
    // GetWorld fills world for index n until it returns false, so row n holds world index n, with
    // the name in column 0 that PrepareSessions reads back.
    for (int n = 0; Context().serverInfo.GetWorld(world, n); ++n) list.InsertItem(n, world.name);
    SetItemText(IDC_CHECK_ALL, "Check");
}

void CFormServerNotify::OnCheckAll() {
    // m_checkAll starts false, so the first click checks every row and relabels the button
    // Uncheck; the next click unchecks them all.
    m_checkAll = !m_checkAll;
    SetItemText(IDC_CHECK_ALL, m_checkAll ? "Uncheck" : "Check");
    ui::ReportList& list = List(IDC_WORLD_LIST);
    for (int row = 0; row < list.GetItemCount(); ++row) list.SetItemCheck(row, m_checkAll);
}

void CFormServerNotify::OnCheckText() {
    if (!UpdateData(true)) return;
    std::string text;
    int number = 0;
    for (const std::string& line : NoticeLines(m_notice)) {
        ++number;
        // kept is the part of the line that fits kMaxLineBytes. The warning below needs both a
        // failed ToGame conversion and a converted prefix, given a budget of twice the line's byte
        // count, no longer than kMaxLineBytes.
        const std::string kept = CodePage::Fitting(line, CNotifySession::kMaxLineBytes);
        // A character the game's code page cannot hold ends the line; say so rather than
        // cutting it quietly.
        if (!CodePage::ToGame(line) &&
            CodePage::ToGameFitting(line, line.size() * 2).size() <= CNotifySession::kMaxLineBytes)
            ShowLine("WARNING - Check Text: line " + std::to_string(number) +
                         " holds a character the game cannot show; cut before it.",
                     1);
        // Every line, the last one included, is written back followed by CRLF.
        text += kept + "\r\n";
    }
    m_notice = text;
    UpdateData(false);
}

void CFormServerNotify::OnAutoNotify() {
    if (m_running) return;
    // PrepareSessions runs before UpdateData, so every later way out must call StopAll to drop the
    // sessions it built.
    ClearRowTexts();
    if (!PrepareSessions()) return;
    if (!UpdateData(true)) {
        StopAll();
        return;
    }
    // A selection in the notice edit, if there is one, is sent instead of the whole notice.
    const std::string selected = Edit(IDC_NOTICE).GetSelText();
    const std::string message = selected.empty() ? m_notice : selected;
    // A message of empty lines would end every session at once and be reported as sent.
    if (CountLines(message) == 0) {
        ShowLine("There are no Message for Notify.");
        StopAll();
        return;
    }
    // These statics are shared by all sessions, and s_linesSent counts lines across every world;
    // e.g. 4 lines to 3 worlds gives a progress range of 0 to 12.
    CNotifySession::s_linesPerMessage = CountLines(message);
    CNotifySession::s_linesSent = 0;
    for (auto& session : m_sessions) session->SetMessage(message);
    Progress(IDC_PROGRESS)
        .SetRange(0, CNotifySession::s_linesPerMessage * static_cast<int>(m_sessions.size()));
    Progress(IDC_PROGRESS).SetPos(0);
    // m_delay was read from the edit by UpdateData above and is set before any session starts.
    CNotifySession::s_lineDelaySec = m_delay;
    for (auto& session : m_sessions) session->Start();
    m_running = true;
    EnableInputs(false);
    SetTimer(kTimerId, kTimerMs);
}

bool CFormServerNotify::PrepareSessions() {
    ui::ReportList& list = List(IDC_WORLD_LIST);
    m_sessions.clear();
    for (int row = 0; row < list.GetItemCount(); ++row) {
        // Only checked rows get a session; the first world that AimAt cannot resolve aborts the
        // whole send before any session starts.
        if (!list.GetItemCheck(row)) continue;
        // The worlds come from the script in use now: the server status form may have loaded
        // another one since this list was filled.
        auto session = std::make_unique<CNotifySession>(Context().messages);
        const std::string failure =
            session->AimAt(Context().serverInfo, list.GetItemText(row, 0));
        if (!failure.empty()) {
            ShowLine(failure, 1);
            StopAll();
            return false;
        }
        // Ties the session to row, the index of its world in the list.
        session->SetListRow(row);
        m_sessions.push_back(std::move(session));
    }
    if (m_sessions.empty()) ShowLine("There are no Checked Server.");
    return !m_sessions.empty();
}

void CFormServerNotify::OnTimer(int id) {
    // Ticks with another timer id, and any arriving after StopAll, are ignored.
    if (id != kTimerId || !m_running) return;
    const std::uint32_t now = NoticeClock::TickMs();
    bool working = false;
    for (auto& session : m_sessions) {
        // Every session is ticked with the same clock reading; the send ends only when none is
        // left unfinished.
        session->Tick(now);
        working |= !session->IsFinished();
    }
    Progress(IDC_PROGRESS).SetPos(CNotifySession::s_linesSent);
    if (!working) Finish();
}

void CFormServerNotify::Finish() {
    std::vector<std::string> failures;
    // Failures are gathered before StopAll, which destroys the sessions. A world counts as failed
    // when its state is kFailed or it sent fewer lines than the message has, e.g. 2/5.
    for (const auto& session : m_sessions)
        if (session->GetState() == CNotifySession::kFailed ||
            session->GetLinesSent() < CNotifySession::s_linesPerMessage)
            failures.push_back("FAIL - Send notification to " + session->World().name + ", " +
                               std::to_string(session->GetLinesSent()) + "/" +
                               std::to_string(CNotifySession::s_linesPerMessage) +
                               " lines sent. " + session->StatusText());
    StopAll();
    if (failures.empty()) ShowLine("SUCCESS - Send all notification.");
    for (const std::string& failure : failures) ShowLine(failure, 1);
    EnableInputs(true);
    Progress(IDC_PROGRESS).SetPos(CNotifySession::s_linesSent);
}

void CFormServerNotify::StopAll() {
    m_running = false;
    KillTimer(kTimerId);
    for (auto& session : m_sessions) session->Stop();
    m_sessions.clear();
}

void CFormServerNotify::ApplyOperatorLevel(std::uint8_t level) {
    m_maySend = MayWriteUngated(level);
    // While a send runs the button stays disabled; Finish re-enables it through EnableInputs,
    // which checks m_maySend again.
    EnableItem(IDC_AUTO_NOTIFY, m_maySend && !m_running);
}

void CFormServerNotify::ForgetOperatorWork() {
    m_notice.clear();
    UpdateData(false);
    // Setting m_checkAll first makes OnCheckAll's toggle land on false, which unchecks every row
    // and restores the Check label.
    m_checkAll = true;
    OnCheckAll();
    // A running send keeps its row texts and progress; only an idle form is reset.
    if (m_running) return;
    ClearRowTexts();
    Progress(IDC_PROGRESS).SetPos(0);
}

void CFormServerNotify::ClearRowTexts() {
    ui::ReportList& list = List(IDC_WORLD_LIST);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        list.SetItemText(row, 1, "");
        list.SetItemText(row, 2, "");
    }
}

void CFormServerNotify::EnableInputs(bool enable) {
    // IDC_AUTO_NOTIFY is enabled only when the operator level allows sending; every other input
    // follows enable.
    for (int id : kInputs) EnableItem(id, enable && (id != IDC_AUTO_NOTIFY || m_maySend));
}
