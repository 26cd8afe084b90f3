/*
 * Searches the game log of the chosen world for rows about the loaded guild, within a range of
 * days or over all dates. DateRangePage handles the date controls, which are bound to m_search.
 * OnSearch reads the controls and connects through m_db. It builds the query with SearchCondition,
 * lists only the types Shown accepts, formats each row's description from the game log text table,
 * and closes the connection. Reset returns the page to its starting state.
 */
#include "items/guild/formguildeditorlog.h"

#include <chrono>

#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/days.h"
#include "shell/kit/formatgamelogrow.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormGuildEditorLog;
using ui::Flag::NewRow;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_START, ui::Kind::DatePicker, "StartDay"},
    {Page::IDC_END, ui::Kind::DatePicker, "End Day"},
    {Page::IDC_DAY, ui::Kind::Button, "Day"},
    {Page::IDC_WEEK, ui::Kind::Button, "Week"},
    {Page::IDC_MONTH, ui::Kind::Button, "Month"},
    {Page::IDC_ALL_DATES, ui::Kind::Check, "All"},
    {Page::IDC_SEARCH, ui::Kind::Button, "Search", ui::Flag::Default},
    {Page::IDC_FILTER, ui::Kind::DropList, "Filter", NewRow},
    {0, ui::Kind::Static, "OR"},
    {Page::IDC_OR_FILTER, ui::Kind::DropList, ""},
    {Page::IDC_FILE, ui::Kind::Edit, "", NewRow},
    {Page::IDC_SAVE, ui::Kind::Button, "Save"},
    {Page::IDC_RESULTS, ui::Kind::ReportList, "", NewRow | ui::Flag::Wide,
     "No.,36;Date,120;Type,120;Desc,300"},
};

std::string ConditionDay(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    return FormatText("%d-%u-%u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace

CFormGuildEditorLog::CFormGuildEditorLog(ConsoleContext& console, GuildEditorHost& host)
    : kit::DateRangePage(
          "Log", console, m_search,
          {IDC_START, IDC_END, IDC_ALL_DATES, IDC_DAY, IDC_WEEK, IDC_MONTH, IDC_RESULTS}),
      m_host(host) {
    // Both dates start at today, the same state Reset restores.
    m_search.start = m_search.end = Today();
}

std::span<const ui::ControlSpec> CFormGuildEditorLog::ControlTable() const { return kControls; }

void CFormGuildEditorLog::DoDataExchange(ui::DataExchange& dx) { ExchangeDates(dx); }

void CFormGuildEditorLog::ConnectHandlers() {
    ConnectDateRangeHandlers();
    On(IDC_SEARCH, ui::Event::Clicked, &CFormGuildEditorLog::OnSearch);
}

void CFormGuildEditorLog::OnInitDialog() { UpdateData(false); }

void CFormGuildEditorLog::Reset() {
    // Clearing the whole search first also resets allDates and any other field before the dates
    // are set again.
    m_search = {};
    m_search.start = m_search.end = Today();
    // The connection is closed even when the page has no window.
    m_db.Close();
    if (!IsCreated()) return;
    List(IDC_RESULTS).DeleteAllItems();
    UpdateData(false);
}

bool CFormGuildEditorLog::Shown(int type) {
    // The query fetches types 140 to 174, but only these three ranges are listed; a row of type
    // 150 is fetched and then dropped.
    return (type >= 140 && type <= 146) || (type >= 160 && type <= 163) ||
           (type >= 170 && type <= 174);
}

std::optional<std::string> CFormGuildEditorLog::SearchCondition(std::uint32_t guildNo,
                                                                const Search& search) {
    // For guild 7 this gives "(nTargetID=7) AND (nType BETWEEN 140 AND 174)".
    std::string condition =
        FormatText("(nTargetID=%u) AND (nType BETWEEN %d AND %d)", guildNo, kFirstType, kLastType);
    // With All checked, the date controls are ignored entirely.
    if (search.allDates) return condition;
    const auto start = DayOf(search.start), end = DayOf(search.end);
    // Either date failing to be a calendar day yields no condition.
    if (!start || !end) return std::nullopt;
    // The upper bound is one day past End Day, so rows from any time on End Day fall inside the
    // range. ConditionDay writes month and day without zero padding.
    return condition + " AND (dDate>='" + ConditionDay(*start) + "') AND (dDate<='" +
           ConditionDay(*end + std::chrono::days(1)) + "')";
}

void CFormGuildEditorLog::OnSearch() {
    // Nothing is searched when the controls fail to read.
    if (!UpdateData(true)) return;
    CGameLogDB* db = m_db.For(m_host.ChosenWorld());
    // With no connection, the results of the last search stay in the list.
    if (!db) return;
    // Emptied before the dates are checked: an invalid date leaves no rows of the last search.
    List(IDC_RESULTS).DeleteAllItems();
    const CTextTable& gameLog = Console().texts.GameLog;
    // A date that is no day of the calendar must not reach the condition as a number.
    ListFound(
        SearchCondition(m_host.Guild().record.guildNo, m_search),
        [db](const std::string& condition) { return db->GetGameLog(condition); },
        [&gameLog](const GameLogRow& row) -> std::optional<Cells> {
            // Returning no cells leaves the row out of the list.
            if (!Shown(row.type)) return std::nullopt;
            return Cells{TimestampText(row.date), TypeName(gameLog, row.type),
                         FormatGuildLogRow(gameLog, row)};
        });
    // Every search connects afresh, so that a lost connection costs one search at most.
    m_db.Close();
}
