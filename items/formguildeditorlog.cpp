/*
 * Searches one world's game log for the entries of one guild and lists them on a page of the guild
 * editor. DoDataExchange moves the two dates and the all-dates check between the controls and
 * m_search, and the Day, Week and Month buttons move the start back from the end. A search
 * connects to the game log database of the host's world, builds a condition from the guild number
 * and m_search, and queries it. ShowRows then lists only the returned types that Shown accepts.
 * Reset returns the dates to today and forces the next search to reconnect.
 */
#include "items/formguildeditorlog.h"

#include <chrono>

#include "accounts/chareditor/formatgamelogrow.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Page = CFormGuildEditorLog;
using ui::Flag::NewRow;

// Controls in layout order; the last string of the results list gives each column's caption and
// width.
constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_START, ui::Kind::DatePicker, "StartDay"},
    {Page::IDC_END, ui::Kind::DatePicker, "End Day"},
    {Page::IDC_DAY, ui::Kind::Button, "Day"},
    {Page::IDC_WEEK, ui::Kind::Button, "Week"},
    {Page::IDC_MONTH, ui::Kind::Button, "Month"},
    {Page::IDC_ALL_DATES, ui::Kind::Check, "All"},
    {Page::IDC_SEARCH, ui::Kind::Button, "Search", ui::Flag::Default},
    {Page::IDC_RESULTS, ui::Kind::ReportList, "", NewRow | ui::Flag::Wide,
     "No.,36;Date,120;Type,120;Desc,300"},
};

// Rows of the Msg text table used for the page's messages.
constexpr MsgRow kConnectedRow = 10, kConnectFailedRow = 11, kFoundRow = 14, kQueryFailedRow = 15;

// Year, month and day joined by hyphens with no zero padding, as the condition's date literal.
std::string ConditionDay(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    return FormatText("%d-%u-%u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

CFormGuildEditorLog::CFormGuildEditorLog(ConsoleContext& console, GuildEditorHost& host)
    : ui::Page("Log"), m_console(console), m_host(host) {
    // Both dates start at today, so a first search covers a single day.
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormGuildEditorLog::ControlTable() const { return kControls; }

void CFormGuildEditorLog::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_START, m_search.start);
    dx.DateTime(IDC_END, m_search.end);
    dx.Check(IDC_ALL_DATES, m_search.allDates);
}

void CFormGuildEditorLog::ConnectHandlers() {
    // With 0 days the start becomes the end, so the range is that one day.
    On(IDC_DAY, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(0); });
    On(IDC_WEEK, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(7); });
    On(IDC_MONTH, ui::Event::Clicked, [this](const ui::Notify&) { MoveStart(30); });
    On(IDC_SEARCH, ui::Event::Clicked, &CFormGuildEditorLog::OnSearch);
    On(IDC_RESULTS, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        m_console.sortList.SortColumn(List(IDC_RESULTS), notify.column);
    });
}

void CFormGuildEditorLog::OnInitDialog() { UpdateData(false); }

void CFormGuildEditorLog::Reset() {
    m_search = {};
    m_search.start = m_search.end = Today();
    // No world matches -1, so the next search connects again.
    m_connectedWorld = -1;
    // Before the page is created there are no controls to clear or fill.
    if (!IsCreated()) return;
    List(IDC_RESULTS).DeleteAllItems();
    UpdateData(false);
}

// The query asks for kFirstType through kLastType; only types in these three ranges are listed,
// and the rest are dropped in ShowRows.
bool CFormGuildEditorLog::Shown(int type) {
    return (type >= 140 && type <= 146) || (type >= 160 && type <= 163) ||
           (type >= 170 && type <= 174);
}

std::optional<std::string> CFormGuildEditorLog::SearchCondition(std::uint32_t guildNo,
                                                                const Search& search) {
    std::string condition =
        FormatText("(nTargetID=%u) AND (nType BETWEEN %d AND %d)", guildNo, kFirstType, kLastType);
    // With all dates the condition has no date part, so the dates are never checked.
    if (search.allDates) return condition;
    const auto start = DayOf(search.start), end = DayOf(search.end);
    // DayOf gives nothing for a date that is not a day of the calendar; OnSearch then reports it.
    if (!start || !end) return std::nullopt;
    // The upper bound is the day after the end, so entries timed at any hour of the end day are
    // included.
    return condition + " AND (dDate>='" + ConditionDay(*start) + "') AND (dDate<='" +
           ConditionDay(*end + std::chrono::days(1)) + "')";
}

void CFormGuildEditorLog::MoveStart(int days) {
    // Reads the controls first, so an end the operator has just changed is the one counted back
    // from.
    UpdateData(true);
    m_search.start = DaysBefore(m_search.end, days, m_search.start);
    UpdateData(false);
}

bool CFormGuildEditorLog::AttachGameLogDB() {
    const int world = m_host.WorldIndex();
    // The link is reused only while it is still connected to the same world.
    if (world == m_connectedWorld && m_db.IsConnected()) return true;
    // A nonzero result is a failure; the world is forgotten so the next search tries again.
    if (m_console.worlds.ConnectGameLogDB(m_db, world) != 0) {
        m_connectedWorld = -1;
        m_console.messages.AddMessage(m_console.texts.Msg.GetText(kConnectFailedRow), 1);
        return false;
    }
    m_connectedWorld = world;
    m_console.messages.AddMessage(m_console.texts.Msg.GetText(kConnectedRow), 0);
    return true;
}

void CFormGuildEditorLog::OnSearch() {
    if (!UpdateData(true) || !AttachGameLogDB()) return;
    // The list is emptied before the condition is checked, so a failed search leaves it empty.
    List(IDC_RESULTS).DeleteAllItems();
    // A date that is no day of the calendar must not reach the condition as a number.
    const auto condition = SearchCondition(m_host.Guild().guildNo, m_search);
    if (!condition) {
        m_console.messages.AddMessage("FAIL - Invalid date.", 1);
        return;
    }
    const auto rows = m_db.GetGameLog(*condition);
    if (!rows) {
        m_console.messages.AddMessage(m_console.texts.Msg.GetText(kQueryFailedRow), 1);
        return;
    }
    ShowRows(*rows);
}

void CFormGuildEditorLog::ShowRows(const std::vector<GameLogRow>& rows) {
    ui::ReportList& list = List(IDC_RESULTS);
    const CTextTable& gameLog = m_console.texts.GameLog;
    // Counts only the listed rows; it numbers them from 1 and is reported at the end.
    long long shown = 0;
    for (const GameLogRow& row : rows) {
        if (!Shown(row.type)) continue;
        std::string typeName = gameLog.GetText(static_cast<std::uint32_t>(row.type));
        // A type with no text shows its number in three digits, e.g. 7 gives "(007)".
        if (typeName.empty()) typeName = FormatText("(%03d)", row.type);
        list.AddRow({std::to_string(++shown), TimestampText(row.date), typeName,
                     FormatGuildLogRow(gameLog, row)});
    }
    // The count is reported even when it is 0.
    m_console.messages.AddMessage(FormatRow(m_console.texts.Msg.GetText(kFoundRow), {shown}), 0);
}
