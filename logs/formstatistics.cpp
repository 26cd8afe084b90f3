/*
 * Lays out the statistics form from one field table and keeps its values in m_inputs. Make
 * Statistics starts the external statistics program with the boundary date and output name. Open
 * hands the named workbook to xdg-open and waits a short while for the outcome. The real-time
 * check first counts the concurrent-user samples of a window in the chosen world group's
 * statistics database, then reads them and shows them through ConcurrentUserGrid. Every step
 * reports its outcome with ShowLine.
 */
#include "logs/formstatistics.h"

#include <ctime>
#include <filesystem>
#include <vector>

#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/gamepath.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/serverinfo.h"
#include "logs/concurrentusergrid.h"
#include "logs/concurrentuserwindow.h"
#include "logs/statisticsprogram.h"
#include "platform/shell/shellverbs.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/localdatetime.h"
#include "shell/kit/worldconnector.h"

namespace {

using C = CFormStatistics;
using Inputs = CFormStatistics::Inputs;

constexpr const char* kNote =
    "통계 작업은 프로그램 폴더의 Statistics 하위 폴더에 있는 보조 프로그램 Statistics.exe로 "
    "합니다. 이 프로그램이 없으면 통계 작업을 할 수 없습니다. 도움말 문서도 그 폴더에 있습니다.";

// Each control once; the pickers and the world combo the form exchanges itself.
constexpr kit::Field<Inputs> kFields[] = {
    {0, ui::Kind::Static, kNote, ui::Flag::Wide | ui::Flag::MultiLine},
    {C::IDC_BOUNDARY_DATE, ui::Kind::DatePicker, "Boundary Date", ui::Flag::NewRow},
    kit::Text<&Inputs::outputName>({C::IDC_OUTPUT_NAME, ui::Kind::Edit, ""}),
    {C::IDC_OPEN, ui::Kind::Button, "Open"},
    {C::IDC_BROWSE, ui::Kind::Button, "..."},
    {C::IDC_MAKE_STATISTICS, ui::Kind::Button, "Make Statistics"},
    {C::IDC_SERVER, ui::Kind::DropList, "Server", ui::Flag::NewRow},
    {C::IDC_SET_PRESENT_TIME, ui::Kind::Button, "Set to Present Time"},
    {C::IDC_CHECK_REAL_TIME_CONNECTOR, ui::Kind::Button, "Check Real Time Connector"},
    {C::IDC_CHECK_DATE, ui::Kind::DatePicker, "DateTime", ui::Flag::NewRow},
    {C::IDC_CHECK_TIME, ui::Kind::TimePicker, ""},
    kit::Number<&Inputs::minutesBefore>({C::IDC_MINUTES_BEFORE, ui::Kind::Edit, "Before"}),
    {C::IDC_MINUTES_SPIN, ui::Kind::Spin},
    {0, ui::Kind::Static, "  min."},
    {C::IDC_RESULT_LIST, ui::Kind::ReportList, "", ui::Flag::Wide},
};

// Built once on first use and shared by ControlTable and DoDataExchange, so the layout and the
// exchange come from the same entries.
const kit::FieldTable<Inputs>& Fields() {
    static const kit::FieldTable<Inputs> table{kFields};
    return table;
}

constexpr const char* kMissingProgramLine =
    "There has to be Statistics excution program in folder 'Korvix/Statistics' - ";
// How long Open waits for xdg-open to hand the workbook to an application or find none.
constexpr int kOpenerPatienceMs = 3000;
constexpr const char* kBadMomentLine =
    "FAIL - The checked date and time, less the minutes before, is no valid date and time.";

// The date in the user's own form, a blank and the hour and minute.
std::string MinuteText(const Timestamp& time) {
    // Zero-initialised, so the fields left unset, such as the seconds, are zero.
    std::tm parts{};
    parts.tm_year = time.year - 1900;
    parts.tm_mon = time.month - 1;
    parts.tm_mday = time.day;
    parts.tm_hour = time.hour;
    parts.tm_min = time.minute;
    // strftime returns 0 when the text does not fit in 128 bytes, and the result is then an empty
    // string.
    char text[128];
    // %x writes the date in the locale's own form.
    const std::size_t length = std::strftime(text, sizeof text, "%x %H:%M", &parts);
    return std::string(text, length);
}

std::string FullPath(const std::string& path) {
    std::error_code ignored;
    // The error_code overload does not throw; on failure the path is empty.
    return std::filesystem::absolute(GamePath::Resolve(path), ignored).string();
}

}  // namespace

CFormStatistics::CFormStatistics(ConsoleContext& context)
    : CToolForm(context, ToolKey::kStatistics),
      m_db(context, &WorldConnector::ConnectStatisticsDB) {
    // The boundary date and both check pickers start at the current local time.
    m_inputs.boundaryDate = m_inputs.checkDate = m_inputs.checkTime = LocalNow();
}

std::span<const ui::ControlSpec> CFormStatistics::ControlTable() const {
    return Fields().Controls();
}

void CFormStatistics::DoDataExchange(ui::DataExchange& dx) {
    // The field table exchanges the output name and the minutes; the three pickers are exchanged
    // below by hand.
    Fields().Exchange(dx, m_inputs);
    dx.DateTime(IDC_BOUNDARY_DATE, m_inputs.boundaryDate);
    dx.DateTime(IDC_CHECK_DATE, m_inputs.checkDate);
    dx.DateTime(IDC_CHECK_TIME, m_inputs.checkTime);
}

void CFormStatistics::ConnectHandlers() {
    // Picking a boundary date rewrites the default output name at once.
    On(IDC_BOUNDARY_DATE, ui::Event::Changed, &C::SetDefaultOutputName);
    On(IDC_MAKE_STATISTICS, ui::Event::Clicked, &C::OnBnClickedMakeStatistics);
    On(IDC_OPEN, ui::Event::Clicked, &C::OnBnClickedOpen);
    On(IDC_SET_PRESENT_TIME, ui::Event::Clicked, &C::OnBnClickedSetPresentTime);
    On(IDC_CHECK_REAL_TIME_CONNECTOR, ui::Event::Clicked, &C::OnBnClickedCheckRealTimeConnector);
    On(IDC_SERVER, ui::Event::SelChange, &C::OnCbnSelchangeServer);
}

// The selection index is the world that AttachStatisticsDB later reads.
void CFormStatistics::OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

void CFormStatistics::OnToolInitialUpdate() {
    ui::ComboCtrl& worlds = Combo(IDC_SERVER);
    worlds.ResetContent();
    const CServerInfo& script = Context().serverInfo;
    // A world the script cannot give is left out of the combo.
    for (std::int32_t n = 0; n < script.GetWorldCount(); ++n) {
        WORLD_INFO world;
        if (script.GetWorld(world, n)) worlds.AddString(world.name);
    }
    if (worlds.GetCount() > 0) worlds.SetCurSel(0);
    // With no world listed m_world is None.
    m_world = worlds.GetCount() > 0 ? kit::World{0} : kit::World::None();
    // The output name follows the boundary date from the start, and UpdateData(false) then writes
    // every input to its control.
    m_inputs.outputName = StatisticsProgram::DefaultOutputName(m_inputs.boundaryDate);
    UpdateData(false);
}

void CFormStatistics::ApplyOperatorLevel(std::uint8_t level) {
    // Only levels below chief operator keep the check enabled.
    EnableItem(IDC_CHECK_REAL_TIME_CONNECTOR, level < OperatorLevel::kChiefOperator);
}

void CFormStatistics::ForgetOperatorWork() { List(IDC_RESULT_LIST).DeleteAllItems(); }

// Only the date and the name change hands, so that a rubbish value in another edit neither
// stops the name from following the date nor is refused while the date is picked.
void CFormStatistics::SetDefaultOutputName() {
    m_inputs.boundaryDate = DateTime(IDC_BOUNDARY_DATE).GetTime();
    m_inputs.outputName = StatisticsProgram::DefaultOutputName(m_inputs.boundaryDate);
    SetItemText(IDC_OUTPUT_NAME, m_inputs.outputName);
}

void CFormStatistics::OnBnClickedMakeStatistics() {
    // When a control's value cannot be read, UpdateData(true) fails and nothing is started.
    if (!UpdateData(true)) return;
    const std::string program = FullPath(StatisticsProgram::kProgram);
    if (!platform::StartProgram(
            program, StatisticsProgram::Arguments(m_inputs.boundaryDate, m_inputs.outputName))) {
        // A failed start, for instance when the program is missing, reports GetErrorText after the
        // fixed line.
        ShowLine(kMissingProgramLine + GetErrorText(0, 1), 1);
        return;
    }
    ShowLine("SUCCESS - Call & Excute Statistics Program.");
}

void CFormStatistics::OnBnClickedOpen() {
    if (!UpdateData(true)) return;
    // The workbook path comes from the output name and is made absolute before it is handed over.
    const std::string workbook = FullPath(StatisticsProgram::WorkbookPath(m_inputs.outputName));
    const auto opener = platform::ShellOpenWatched(workbook);
    // The opener could not be started at all.
    if (!opener) {
        ShowLine("FAIL - Open Target File - " + GetErrorText(0, 1), 1);
        return;
    }
    // xdg-open starts at once and only then finds whether an application takes the workbook.
    // On a desktop it hands the workbook over and ends; without one it may run the viewer
    // itself and end only with it, so one still running after the patience has opened it.
    if (ui::PumpingWait([&] { return opener->Ended(); }, kOpenerPatienceMs) &&
        opener->Status() != 0) {
        // Reached only when xdg-open ended within the patience with a nonzero status. A zero
        // status, or an opener still running, counts as success.
        ShowLine("FAIL - Open Target File - " + workbook +
                     ", no program could open it (xdg-open ended with " +
                     std::to_string(opener->Status()) + ")",
                 1);
        return;
    }
    ShowLine("SUCCESS - Open Target File.");
}

// Only the two pickers are written, so that a name or a number typed and not yet used stays.
void CFormStatistics::OnBnClickedSetPresentTime() {
    m_inputs.checkDate = m_inputs.checkTime = LocalNow();
    DateTime(IDC_CHECK_DATE).SetTime(m_inputs.checkDate);
    DateTime(IDC_CHECK_TIME).SetTime(m_inputs.checkTime);
}

CStatisticsDB* CFormStatistics::AttachStatisticsDB() {
    // Read before Quietly, so that the init line shows only when the database was not already
    // connected to this world.
    const bool connected = !m_world.IsNone() && m_db.Connected() == m_world;
    CStatisticsDB* db = m_db.Quietly(m_world);
    if (!db)
        ShowLine("FAIL - Connect or Init DB.", 1);
    else if (!connected)
        ShowLine("SUCCESS - Query DB Init.");
    return db;
}

void CFormStatistics::OnBnClickedCheckRealTimeConnector() {
    if (!UpdateData(true)) return;
    ShowLine("-------<<< Get the Count of Concurrent Connected User >>>---------");
    CStatisticsDB* db = AttachStatisticsDB();
    if (!db) return;
    // A zero count is raised to 1 and written back to the edit, so the window spans the checked
    // minute rather than nothing.
    if (m_inputs.minutesBefore == 0) {
        m_inputs.minutesBefore = 1;
        UpdateData(false);
    }
    const std::optional<ConcurrentUserWindow> window = ConcurrentUserWindow::Ending(
        m_inputs.checkDate, m_inputs.checkTime, m_inputs.minutesBefore);
    if (!window) {
        ShowLine(kBadMomentLine, 1);
        return;
    }
    // The samples are counted first; the count decides the world columns and sizes the read below.
    const std::optional<ConcurrentUserCount> count =
        db->CountConcurrentUsers(window->from, window->to);
    if (!count) {
        ShowLine(
            "*ERROR - DB QUERY Count of Record to Concurrent Connected User, FAIL - Get the "
            "Maximum World Number*",
            1);
        return;
    }
    // Example: highestWorld 3 gives world columns 0 to 3.
    const int worlds = count->highestWorld + 1;
    // The list is emptied only after the count succeeded, so a failed count leaves the earlier
    // results.
    List(IDC_RESULT_LIST).DeleteAllItems();
    // With no samples the columns are still set for the window, and no rows are added.
    if (count->samples <= 0) {
        SetConcurrentColumns(worlds);
        ShowLine("No Recorded Concurrent Connected User", 1);
        return;
    }
    const auto samples =
        db->GetConcurrentUsers(window->from, window->to, static_cast<std::size_t>(count->samples));
    if (!samples) {
        ShowLine("*FAIL - Get Record to Concurrent Connected user(DB QUERY)*", 1);
        return;
    }
    // Columns are set only after a successful read, so a failed read leaves the previous columns
    // over an empty list.
    SetConcurrentColumns(worlds);
    ShowGrid(ConcurrentUserGrid(*samples, worlds));
    ShowLine("Getting Concurrent Connected User is Done.");
}

void CFormStatistics::SetConcurrentColumns(int worlds) {
    ui::ReportList& list = List(IDC_RESULT_LIST);
    list.DeleteAllColumns();
    // The first three columns are fixed. World w goes in column w + 3, in the order ShowGrid adds
    // its texts.
    list.InsertColumn(0, "No.", ui::Align::Left, 30);
    list.InsertColumn(1, "Date,time", ui::Align::Left, 120);
    list.InsertColumn(2, "Total", ui::Align::Left, 80);
    for (int world = 0; world < worlds; ++world)
        list.InsertColumn(world + 3, FormatText("World #%d", world), ui::Align::Left, 60);
}

void CFormStatistics::ShowGrid(const ConcurrentUserGrid& grid) {
    ui::ReportList& list = List(IDC_RESULT_LIST);
    std::vector<std::string> texts;
    // Every minute from the earliest sample to the latest gets a row, and a minute without samples
    // shows blank cells and a total of 0.
    for (int row = 0; row < grid.Rows(); ++row) {
        texts = {std::to_string(row), MinuteText(grid.RowTime(row)),
                 std::to_string(grid.Total(row))};
        for (int world = 0; world < grid.Worlds(); ++world) {
            const std::optional<std::int32_t> users = grid.Users(row, world);
            // A world without a sample that minute shows an empty cell, which is not the same as a
            // sample of 0 users.
            texts.push_back(users ? std::to_string(*users) : std::string());
        }
        list.AddRow(texts);
    }
    // Scrolls to the last row, which is the latest minute.
    if (grid.Rows() > 0) list.EnsureVisible(grid.Rows() - 1);
}
