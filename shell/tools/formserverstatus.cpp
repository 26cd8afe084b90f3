/*
 * Shows the servers of the console's server info in a report list, with each row's service state
 * and the state of the last command sent to it. `m_rowRecords` maps rows to records for every
 * lookup. Service buttons log on to each host's Windows share once, then hand check, start and
 * stop jobs to `service::Threads`. Network buttons send a command through the row's
 * `CServerStatusSession` slot over the shared IOCP manager. Workers report back through
 * `SendToUi`, while long waits pump UI events, so every button handler refuses to run while
 * `m_bBusy` is set.
 */
#include "shell/tools/formserverstatus.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "foundation/codepage.h"
#include "foundation/debuglog.h"
#include "foundation/gametext.h"
#include "foundation/commands/korvixcommands.h"
#include "foundation/commands/misccommands.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/uithread.h"
#include "shell/kit/serverinfolist.h"


namespace {

using C = CFormServerStatus;
using ui::Flag::Hidden;
using ui::Flag::NewRow;

// Layout of the form: entries with id 0 are labels or group brackets, `NewRow` starts a new row,
// and `Hidden` controls exist but are not shown. The report list's columns 0, 1 and 2 are the ones
// `SetListText` writes by index: name, service text and connection text. The six rating edits take
// consecutive ids from `IDC_RATING1`, matching the loops over `m_nRatings`.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Group, "Server win service status"},
    {C::IDC_SCRIPT_LIST, ui::Kind::DropList, "Server list"},
    {C::IDC_RELOAD, ui::Kind::Button, "Reload"},
    {C::IDC_SERVER_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide,
     "Server,180;Win Service Status,120;Connection Status,820"},
    {C::IDC_CHECK, ui::Kind::Button, "Check", NewRow},
    {C::IDC_START, ui::Kind::Button, "Start"},
    {C::IDC_STOP, ui::Kind::Button, "Stop"},
    {C::IDC_CHECK_ALL, ui::Kind::Button, "Check All"},
    {C::IDC_START_ALL, ui::Kind::Button, "Start All"},
    {C::IDC_STOP_ALL, ui::Kind::Button, "Stop All"},
    {C::IDC_CONNECT_INFO, ui::Kind::Button, "Connect and take info"},
    {C::IDC_ALL_CONNECT, ui::Kind::Button, "All connect and take info", Hidden},
    {C::IDC_UPDATE_ALL, ui::Kind::Button, "Update all", Hidden},
    {C::IDC_AUTO_UPDATE, ui::Kind::Button, "Start Auto Update", Hidden},
    {C::IDC_UNUSED_EDIT, ui::Kind::Edit, "", Hidden},
    {C::IDC_UNUSED_SPIN, ui::Kind::Spin, "", Hidden},
    {C::IDC_UPLOAD, ui::Kind::Button, "Upload program", NewRow},
    {C::IDC_UPLOAD_LIST, ui::Kind::DropList, ""},
    {C::IDC_UPLOAD_BROWSE, ui::Kind::Button, "..."},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "WM joinable limit user setter"},
    {C::IDC_GET_USER_LIMIT, ui::Kind::Button, "Get WM user limit"},
    {C::IDC_SERVER_MAX, ui::Kind::Static, "?"},
    {0, ui::Kind::Static, "Server Max User"},
    {C::IDC_CURRENT_LIMIT, ui::Kind::Edit, "Current Limit User"},
    {C::IDC_SET_USER_LIMIT, ui::Kind::Button, "Set WM user limit( Max=-1 )"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Login serer User connect rating"},
    {C::IDC_GET_RATING, ui::Kind::Button, "Get connect rating"},
    {C::IDC_SET_RATING, ui::Kind::Button, "Set connect rating"},
    {C::IDC_WORLD, ui::Kind::Edit, "Target World(-1 = All)", NewRow},
    {C::IDC_RATING1, ui::Kind::Edit, "Rating 1(Good)", NewRow},
    {0, ui::Kind::Static, "%"},
    {C::IDC_RATING1 + 1, ui::Kind::Edit, "Rating 2(Good)", NewRow},
    {0, ui::Kind::Static, "%"},
    {C::IDC_RATING1 + 2, ui::Kind::Edit, "Rating 3(Good)", NewRow},
    {0, ui::Kind::Static, "%"},
    {C::IDC_RATING1 + 3, ui::Kind::Edit, "Rating 4(Normal)", NewRow},
    {0, ui::Kind::Static, "%"},
    {C::IDC_RATING1 + 4, ui::Kind::Edit, "Rating 5(Busy)", NewRow},
    {0, ui::Kind::Static, "%"},
    {C::IDC_RATING1 + 5, ui::Kind::Edit, "Rating 6(Full Max)", NewRow},
    {0, ui::Kind::Static, "%"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Logon user process time viewer"},
    {C::IDC_GET_LOGON_TIMES, ui::Kind::Button, "Get connect time"},
    {C::IDC_CLEAR_LOGON_TIMES, ui::Kind::Button, "Clear connect time"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "Ping Test"},
    {C::IDC_PING_CLIENT_ZONE_DB, ui::Kind::Button, "WM - CLIENT - ZONE - DB"},
    {C::IDC_CHAR_ID, ui::Kind::Edit, "CharID"},
    {C::IDC_PING_DB, ui::Kind::Button, "WM <-> DB", NewRow},
    {C::IDC_ZONE_NO, ui::Kind::Edit, "Zone No.", NewRow},
    {C::IDC_PING_ZONE, ui::Kind::Button, "WM <-> ZONE#"},
    {C::IDC_PING_ZONE_DB, ui::Kind::Button, "WM <-> ZONE# <-> DB"},
    {0, ui::Kind::GroupEnd},
    {0, ui::Kind::Group, "WM Get packet statistics"},
    {C::IDC_GET_STATISTICS, ui::Kind::Button, "Get statistics"},
    {C::IDC_CLEAR_STATISTICS, ui::Kind::Button, "Clear statistics"},
    {0, ui::Kind::GroupEnd},
};

// Server type values compared with `SERVER_INFO::type`; rows whose type is -1 name no service and
// are skipped by the service and network requests.
constexpr std::int32_t kLoginServer = 0;
constexpr std::int32_t kWorldManager = 4;
// Category of every operator action record these buttons write; the action number within it comes
// from each button.
constexpr int kServiceCategory = 101;

// Marks a button's work as running for as long as the scope lives.
class BusyScope {
public:
    // The flag is cleared by the destructor on every exit path, early return included. Copying is
    // deleted so that no second destructor can clear the flag while the first scope still runs.
    explicit BusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyScope() { m_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_busy;
};

// Runs work on a thread of its own while the UI thread keeps serving its events and the
// workers' calls, and answers work's result.
template <class Work>
auto RunWhilePumping(Work work) {
    // `work`'s result type must be default-constructible; the thread writes it through the
    // reference capture.
    decltype(work()) result{};
    std::atomic<bool> done{false};
    // Capturing by reference holds only because the thread is joined before this frame ends.
    std::thread thread([&] {
        result = work();
        done = true;
    });
    // UI events keep being served while waiting, so handlers can run re-entrantly here; that is
    // why the buttons check `m_bBusy`.
    ui::PumpingWait([&done] { return done.load(); }, -1);
    thread.join();
    return result;
}

// The operator action record of a service button, for the logged-on operator.
void RecordServiceAction(OpLogWriter& actions, int action, const std::string& text,
                         const std::string& target) {
    // Builds the record for the logged-on operator and sets its target to the script name passed
    // in, then writes it.
    OpLogRecord record = actions.ForAction(OpLogType(kServiceCategory, action), text);
    record.targetText = target;
    actions.Write(record, OpLogKind::kToIP);
}

}  // namespace

// One session per list row up to `kSlots` (100): a row's index is its slot, all sessions share
// `m_Manager`, and this form is their listener.
CFormServerStatus::CFormServerStatus(ConsoleContext& context)
    : CToolForm(context, ToolKey::kServerStatus) {
    for (std::uint32_t slot = 0; slot < kSlots; ++slot)
        m_Slots.push_back(
            std::make_unique<CServerStatusSession>(m_Manager, *this, context.messages));
    // Service workers write their results into column 1, the service text, of the row they were
    // given.
    m_Threads = std::make_unique<service::Threads>(
        [this](int row, const std::string& text) { SetListText(row, 1, text); }, context.messages);
    // The upload thread hands a server record and a start flag; `SendToUi` keeps it waiting, so
    // the references captured stay valid.
    m_Uploads = std::make_unique<CUploadThread>(
        context.serverInfo, context.messages, [this](std::int32_t record, bool start) {
            // The script's thread waits while the UI thread drives the service as a button would.
            ui::SendToUi([&] { RunUploadService(record, start); });
        });
}

// Teardown runs from the producers of callbacks inward: the upload script ends first, then the
// service workers, then the sessions, and last the IOCP manager.
CFormServerStatus::~CFormServerStatus() {
    // After this join no upload callback can reach the form.
    m_Uploads->Join();
    m_Threads->WaitAll();
    for (auto& slot : m_Slots) slot->Disconnect();
    // A worker may be handing a reply to the UI thread: keep serving it while they end.
    RunWhilePumping([this] {
        m_Manager.Close();
        return true;
    });
}

std::span<const ui::ControlSpec> CFormServerStatus::ControlTable() const { return kControls; }

// The world field accepts -1 to 255 and each rating 1 to 100, the same ranges the labels announce.
void CFormServerStatus::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_ZONE_NO, m_nZoneNo);
    dx.Text(IDC_SERVER_MAX, m_strServerMax);
    dx.Text(IDC_CURRENT_LIMIT, m_strCurrentLimit);
    dx.Text(IDC_WORLD, m_nWorld, -1, 255);
    for (std::size_t i = 0; i < m_nRatings.size(); ++i)
        dx.Text(IDC_RATING1 + static_cast<int>(i), m_nRatings[i], 1, 100);
}

// Button ids are bound to handlers here; the pings and the first-of-type requests are bound from
// tables so that each lambda carries its own command.
void CFormServerStatus::ConnectHandlers() {
    On(IDC_SCRIPT_LIST, ui::Event::SelChange, &C::OnSelectScript);
    On(IDC_RELOAD, ui::Event::Clicked, &C::OnReload);
    On(IDC_UPLOAD, ui::Event::Clicked, &C::OnUpload);
    On(IDC_CHECK, ui::Event::Clicked, &C::OnCheck);
    On(IDC_START, ui::Event::Clicked, &C::OnStart);
    On(IDC_STOP, ui::Event::Clicked, &C::OnStop);
    On(IDC_CHECK_ALL, ui::Event::Clicked, &C::OnCheckAll);
    On(IDC_START_ALL, ui::Event::Clicked, &C::OnStartAll);
    On(IDC_STOP_ALL, ui::Event::Clicked, &C::OnStopAll);
    On(IDC_SERVER_LIST, ui::Event::KeyDown, &C::OnListKey);
    On(IDC_CONNECT_INFO, ui::Event::Clicked, &C::OnConnectInfo);
    On(IDC_SET_USER_LIMIT, ui::Event::Clicked, &C::OnSetUserLimit);
    // Each ping button sends its own command to every selected row.
    const std::pair<int, Netcmd> pings[] = {{IDC_PING_CLIENT_ZONE_DB, misc::kPingClientZoneDb},
                                            {IDC_PING_DB, misc::kPingDb},
                                            {IDC_PING_ZONE_DB, misc::kPingZoneDb},
                                            {IDC_PING_ZONE, misc::kPingZone}};
    for (const auto& ping : pings)
        On(ping.first, ui::Event::Clicked,
           [this, command = ping.second](const ui::Notify&) { OnPing(command); });
    // A request meant for one server type: the text shown on selected rows of another type, and
    // the command sent to the first row that matches.
    struct FirstOfType {
        int id;
        Netcmd command;
        std::int32_t type;
        const char* skip;
    };
    static constexpr const char* kWmSkip = "SKIP - World manager server work only.";
    static constexpr const char* kLoginSkip = "SKIP - Login server work only.";
    const FirstOfType firsts[] = {
        {IDC_GET_USER_LIMIT, korvix::kGetUserLimit, kWorldManager,
         "SKIP - World Manager server work only."},
        {IDC_GET_STATISTICS, korvix::kViewStatistics, kWorldManager, kWmSkip},
        {IDC_CLEAR_STATISTICS, korvix::kClearStatistics, kWorldManager, kWmSkip},
        {IDC_ALL_CONNECT, korvix::kClearStatistics, kWorldManager, kWmSkip},
        {IDC_GET_RATING, korvix::kGetRating, kLoginServer, kLoginSkip},
        {IDC_SET_RATING, korvix::kSetRating, kLoginServer, kLoginSkip},
        {IDC_GET_LOGON_TIMES, korvix::kViewLogonTimes, kLoginServer, kLoginSkip},
        {IDC_CLEAR_LOGON_TIMES, korvix::kClearLogonTimes, kLoginServer, kLoginSkip},
    };
    // `f` is captured by value, so each handler keeps its own entry after the table goes out of
    // scope.
    for (const FirstOfType& f : firsts)
        On(f.id, ui::Event::Clicked, [this, f](const ui::Notify&) {
            RequestFirstOfType(f.command, f.type, f.skip,
                               f.type == kWorldManager ? "Need select world manager server"
                                                       : "Need select login server");
        });
}

// Loads the first script of the server-info list into the console's server info, with its lines
// shown through the console's messages.
void CFormServerStatus::LoadAtStart(ConsoleContext& context) {
    ServerInfoList::Load(context.serverInfo, ServerInfoList::FirstScript(), context.texts.Msg,
                         context.messages);
}

// `UpdateData(false)` puts the member defaults into the controls first, such as ratings 15, 20,
// 25, 36, 60 and 95.
void CFormServerStatus::OnToolInitialUpdate() {
    UpdateData(false);
    FillScriptLists();
    // The script selected first was loaded at start.
    ShowServers();
}

// Fills the script list and then the upload list. If the script list cannot be filled, the upload
// list is left as it was; if the upload script fails to load, the upload list stays empty.
void CFormServerStatus::FillScriptLists() {
    if (!ServerInfoList::FillCombo(Combo(IDC_SCRIPT_LIST))) return;

    ui::ComboCtrl& uploads = Combo(IDC_UPLOAD_LIST);
    uploads.ResetContent();
    Scripter uploadList;
    if (!uploadList.LoadScript("Data\\Updator\\UpdatorList.txt")) return;
    // Only rows whose field 0 passes the format check add an entry; their game text is converted
    // to UTF-8 for the combo.
    for (int i = 0; i < uploadList.GetDataCount(); ++i)
        if (auto name =
                uploadList.IsDataOfFormat(i, 0) ? uploadList.GetFieldText(i, 0) : std::nullopt)
            uploads.AddString(GameTextToUtf8(*name));
    // Selects the first upload script, if any was added.
    uploads.SetCurSel(0);
}

// Clearing `m_bShareLogon` makes the next service action log on again to the hosts of the newly
// loaded servers.
void CFormServerStatus::OnReload() {
    UpdateData(true);
    m_bShareLogon = false;
    const std::string name = GetItemText(IDC_SCRIPT_LIST);
    if (!ServerInfoList::Load(Context().serverInfo, name, Msg(), Context().messages)) return;
    ShowServers();
}

// Records that `GetServerInfo` rejects get no row, so a row index need not equal its record. For
// example, with records 0, 1 and 2 where record 1 fails, rows 0 and 1 map to records 0 and 2.
void CFormServerStatus::ShowServers() {
    const CServerInfo& info = Context().serverInfo;
    ui::ReportList& list = List(IDC_SERVER_LIST);
    list.DeleteAllItems();
    m_rowRecords.clear();
    for (std::int32_t record = 0; record < info.GetRecordCount(); ++record) {
        SERVER_INFO server;
        if (!info.GetServerInfo(server, record)) continue;
        list.InsertItem(list.GetItemCount(), server.name);
        m_rowRecords.push_back(record);
    }
}

// Takes the chosen script's name, fitted to the record's target limit, as the target of later
// service records, then reloads.
void CFormServerStatus::OnSelectScript() {
    UpdateData(true);
    m_strOpLogTarget = OpLogFitting(GetItemText(IDC_SCRIPT_LIST), OpLogRecord::kTargetTextLimit);
    UpdateData(false);
    OnReload();
}

// Level 0 is the only level that gets the all-server buttons and sees the upload controls; the
// other write buttons follow `MayWriteUngated`.
void CFormServerStatus::ApplyOperatorLevel(std::uint8_t level) {
    // The requests that change a server's settings or counters are writes as well: an
    // Observer only looks.
    for (int id : {IDC_CHECK_ALL, IDC_START, IDC_STOP, IDC_CONNECT_INFO, IDC_SET_USER_LIMIT,
                   IDC_SET_RATING, IDC_CLEAR_LOGON_TIMES, IDC_CLEAR_STATISTICS})
        EnableItem(id, MayWriteUngated(level));
    for (int id : {IDC_START_ALL, IDC_STOP_ALL, IDC_ALL_CONNECT, IDC_UPDATE_ALL, IDC_AUTO_UPDATE})
        EnableItem(id, level == 0);
    for (int id : {IDC_UPLOAD, IDC_UPLOAD_LIST, IDC_UPLOAD_BROWSE}) ShowItem(id, level == 0);
}

// Logs on to the shares before the script starts, because its service commands come back to
// `RunUploadService` on the UI thread.
void CFormServerStatus::OnUpload() {
    UpdateData(true);
    const std::string script = GetItemText(IDC_UPLOAD_LIST);
    // The script's service commands act on the hosts as the service buttons do.
    LogonShares();
    m_Uploads->Start(script);
}

// A record with no row on the list is ignored. Otherwise the service call waits for the goal
// state, then the row is checked synchronously so its text shows the outcome.
void CFormServerStatus::RunUploadService(std::int32_t record, bool start) {
    auto found = std::find(m_rowRecords.begin(), m_rowRecords.end(), record);
    if (found == m_rowRecords.end()) return;
    const int row = static_cast<int>(found - m_rowRecords.begin());
    SetListText(row, 1, "?");
    if (start)
        StartService(row, true, false);
    else
        StopService(row, true, false);
    CheckService(row, true);
}

// Returns -1 for rows outside the map, which `GetServerInfo` is then asked to resolve.
int CFormServerStatus::RecordOfRow(int row) const {
    return row >= 0 && row < static_cast<int>(m_rowRecords.size()) ? m_rowRecords[row] : -1;
}

// Rows outside the list are ignored, so a late report for a row removed by a reload changes
// nothing.
void CFormServerStatus::SetListText(int row, int column, const std::string& text) {
    ui::ReportList& list = List(IDC_SERVER_LIST);
    if (row >= 0 && row < list.GetItemCount()) list.SetItemText(row, column, text);
}

// Passing the lambda by reference is sound because `SendToUi` holds the caller until the UI thread
// has run it.
void CFormServerStatus::SetConnectionText(int row, const std::string& text) {
    ui::SendToUi([&] { SetListText(row, 2, text); });
}

void CFormServerStatus::SetServiceText(int row, const std::string& text) {
    ui::SendToUi([&] { SetListText(row, 1, text); });
}

// Reads the fields a request needs on the UI thread. The character ID comes from `m_pingCharId`,
// not from the edit, and the zone comes from the last `UpdateData(true)`.
servercmd::RequestValues CFormServerStatus::RequestValuesNow() {
    servercmd::RequestValues values;
    ui::SendToUi([&] {
        values.charId = m_pingCharId;
        values.zone = m_nZoneNo;
        values.userLimit = GetItemText(IDC_CURRENT_LIMIT);
        values.world = GetItemText(IDC_WORLD);
        for (std::size_t i = 0; i < values.ratings.size(); ++i)
            values.ratings[i] = GetItemText(IDC_RATING1 + static_cast<int>(i));
    });
    return values;
}

// Both fields are written as plain integers.
void CFormServerStatus::ShowUserLimit(const servercmd::UserLimit& limit) {
    ui::SendToUi([&] {
        SetItemText(IDC_CURRENT_LIMIT, std::to_string(limit.current));
        SetItemText(IDC_SERVER_MAX, std::to_string(limit.maximum));
    });
}

// The world field and the six rating edits are written in rating order.
void CFormServerStatus::ShowRating(const servercmd::Rating& rating) {
    ui::SendToUi([&] {
        SetItemText(IDC_WORLD, std::to_string(rating.world));
        for (std::size_t i = 0; i < rating.values.size(); ++i)
            SetItemText(IDC_RATING1 + static_cast<int>(i), std::to_string(rating.values[i]));
    });
}

// ---- Requests to the servers.

bool CFormServerStatus::InitIOCP() {
    // Started once per form; success requires every one of `kWorkers` workers, and a failure
    // leaves the flag false so the next request tries again.
    if (m_bIocpStarted) return true;
    m_bIocpStarted = m_Manager.Start(kWorkers, true) == kWorkers;
    if (!m_bIocpStarted) ShowLine("ERROR - IOCP Init", 1);
    return m_bIocpStarted;
}

// The slot is the row index. Each call drops the slot's earlier connection, sets the new command,
// starts IOCP if needed, checks the address, connects, waits until ready and sends the connection
// packet. The answer arrives later through the listener calls.
void CFormServerStatus::RequestServer(Netcmd command, std::uint32_t slot) {
    SERVER_INFO server;
    const int row = static_cast<int>(slot);
    if (!Context().serverInfo.GetServerInfo(server, RecordOfRow(row))) {
        SetListText(row, 2, "GetServerInfo error");
        return;
    }
    // Rows without a service, and rows past the last slot, are skipped without any text.
    if (server.type == -1 || slot >= kSlots) return;
    CServerStatusSession& session = *m_Slots[slot];
    session.Disconnect();
    session.SetRequest(command);
    if (!InitIOCP()) {
        SetListText(row, 2, "InitIOCP error");
        return;
    }
    if (const std::string fault = ServerAddressFault(server, true); !fault.empty()) {
        ShowLine(fault, 1);
        SetListText(row, 2, "-");
        return;
    }
    if (!session.Connect(server.ip, server.port)) {
        SetListText(row, 2, "-");
        return;
    }
    // A session that never gets ready leaves the row's connection text as it was.
    if (!session.WaitForReady()) return;
    // Slot and server id both travel as bytes; the 100 slots fit.
    const bool sent = session.SendConnection(
        static_cast<std::uint8_t>(slot),
        static_cast<std::uint8_t>(GetServerIdOfType(static_cast<std::uint32_t>(server.type))));
    SetListText(row, 2, sent ? "Wait to connection Ack." : "S2SCONNECTION Send error");
}

// Sends the brief-info command to every selected row, each through its own slot.
void CFormServerStatus::OnConnectInfo() {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    std::vector<int> rows = List(IDC_SERVER_LIST).GetSelectedRows();
    // Asking with no row chosen would otherwise do nothing at all, and the operator would wait.
    if (rows.empty()) ShowLine("Need select server", 1);
    for (int row : rows) RequestServer(korvix::kBrief, static_cast<std::uint32_t>(row));
}

// `UpdateData(true)` stores the zone number before any request reads it. A character ID that
// cannot be taken stops the client-zone-db ping for every row.
void CFormServerStatus::OnPing(Netcmd command) {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    UpdateData(true);
    if (command == misc::kPingClientZoneDb && !TakePingCharId()) return;
    std::vector<int> rows = List(IDC_SERVER_LIST).GetSelectedRows();
    if (rows.empty()) ShowLine("Need select world manager server", 1);
    for (int row : rows) RequestServer(command, static_cast<std::uint32_t>(row));
}

// The ID is stored only when `ToGame` succeeds, so a refused ID leaves the previous one in place.
bool CFormServerStatus::TakePingCharId() {
    const std::string typed = GetItemText(IDC_CHAR_ID);
    // The World Manager looks the ID up as the game writes it: a text cut short could name
    // another character, and only the World Manager's answer says that none was found.
    if (!CodePage::ToGame(typed)) {
        ShowLine("FAIL - Ping test: Char ID " + typed +
                     " cannot be written in the game's code page, nothing sent.",
                 1);
        return false;
    }
    m_pingCharId = typed;
    return true;
}

// The limit is read from the edit by `RequestValuesNow` when each request is sent.
void CFormServerStatus::OnSetUserLimit() {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    std::vector<int> rows = List(IDC_SERVER_LIST).GetSelectedRows();
    if (rows.empty()) ShowLine("Need select world manager server", 1);
    for (int row : rows) RequestServer(korvix::kSetUserLimit, static_cast<std::uint32_t>(row));
}

// Walks the selected rows in order: rows of another type get `skipText`, and the first row of
// `type` gets the request before the walk ends. A lookup failure ends it too. For example, with
// rows 2 (login server) and 5 (world manager) selected and type 4, row 2 shows the skip text and
// row 5 is sent the command.
void CFormServerStatus::RequestFirstOfType(Netcmd command, std::int32_t type, const char* skipText,
                                           const char* noneText) {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    std::vector<int> rows = List(IDC_SERVER_LIST).GetSelectedRows();
    if (rows.empty()) {
        ShowLine(noneText, 1);
        return;
    }
    for (int row : rows) {
        SERVER_INFO server;
        if (!Context().serverInfo.GetServerInfo(server, RecordOfRow(row))) {
            SetListText(row, 2, "GetServerInfo error");
            return;
        }
        if (server.type != type) {
            SetListText(row, 2, skipText);
            continue;
        }
        // A matching row past the last slot ends the walk without anything being sent.
        if (row < static_cast<int>(kSlots)) RequestServer(command, static_cast<std::uint32_t>(row));
        return;
    }
}

// ---- Services.

bool CFormServerStatus::IsServiceRow(int row, SERVER_INFO& server) const {
    // `server` is filled even when the type is -1; the result says whether the row names a
    // service.
    return Context().serverInfo.GetServerInfo(server, RecordOfRow(row)) && server.type != -1;
}

// `isServer` is false when the row has no record, and the job's server is then whatever the failed
// lookup left.
service::Job CFormServerStatus::JobOf(int row, bool log) const {
    service::Job job;
    job.row = row;
    job.log = log;
    job.isServer = Context().serverInfo.GetServerInfo(job.server, RecordOfRow(row));
    return job;
}

// Runs once per loaded script. It collects each distinct IP of the service rows and connects its
// share off the UI thread. The flag is set even when some hosts fail, so failed hosts are not
// retried until a reload.
void CFormServerStatus::LogonShares() {
    if (m_bShareLogon) return;
    const CServerInfo& info = Context().serverInfo;
    std::vector<std::string> hosts;
    for (std::int32_t record = 0; record < info.GetRecordCount(); ++record) {
        SERVER_INFO server;
        if (!info.GetServerInfo(server, record) || server.type == -1) continue;
        if (std::find(hosts.begin(), hosts.end(), server.ip) == hosts.end())
            hosts.push_back(server.ip);
    }
    for (const std::string& host : hosts) {
        WINDOWS_ACCOUNT_INFO account;
        if (!info.FindWindowsAccount(account, host)) {
            ShowLine("ERROR - Can't Find Window Account(" + host + ")!", 1);
            continue;
        }
        const bool connected = RunWhilePumping([&] {
            return m_ServiceControl.ConnectShare(account.userName, account.password, host);
        });
        if (connected)
            ShowLine("Connected Net Account - " + account.name + "(" + host + ")");
        else
            ShowLine("Net Account Error - " + account.name + "(" + host + ") : " +
                         CServiceControl::ErrorText(m_ServiceControl.LastError()),
                     1);
    }
    m_bShareLogon = true;
}

void CFormServerStatus::CheckAsync(int row) {
    m_Threads->Launch(service::Threads::kCheck, JobOf(row, true));
}

// `isServer` is copied before the job is moved away. Polling happens only when the launch was
// accepted and the row names a server.
void CFormServerStatus::StartService(int row, bool wait, bool log) {
    service::Job job = JobOf(row, log);
    const bool isServer = job.isServer;
    if (!m_Threads->Launch(service::Threads::kStart, std::move(job))) return;
    if (wait && isServer) PollUntil(row, service::kRunning);
}

void CFormServerStatus::StopService(int row, bool wait, bool log) {
    service::Job job = JobOf(row, log);
    const bool isServer = job.isServer;
    if (!m_Threads->Launch(service::Threads::kStop, std::move(job))) return;
    if (wait && isServer) PollUntil(row, service::kStopped);
}

// Queries the service up to 200 times with a pumping sleep of 20 between queries. It stops on the
// goal or `kError`; running out of rounds returns silently.
void CFormServerStatus::PollUntil(int row, int goal) {
    service::Job job = JobOf(row, false);
    for (int round = 0; round < 200; ++round) {
        int code = 0;
        int error = 0;
        RunWhilePumping([&] {
            service::Query(job.server, code, error);
            return true;
        });
        if (code == goal || code == service::kError) return;
        ui::PumpingSleep(20);
    }
}

// Only service rows are marked `?`. The asynchronous path lets the worker write the result; the
// synchronous path queries off the UI thread and writes the text and its line here.
void CFormServerStatus::CheckService(int row, bool synchronous) {
    SERVER_INFO server;
    if (!IsServiceRow(row, server)) return;
    SetListText(row, 1, "?");
    if (!synchronous) {
        CheckAsync(row);
        return;
    }
    int code = 0;
    int error = 0;
    RunWhilePumping([&] {
        service::Query(server, code, error);
        return true;
    });
    SetListText(row, 1, service::ListText(code));
    ShowLine(service::ChangeLine(code, error, server.serviceName));
}

// Marks and operates on each selected service row, and writes a record for every selected row,
// named by its list text.
void CFormServerStatus::OnServiceRows(int action, const char* verb,
                                      void (CFormServerStatus::*operation)(int)) {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    LogonShares();
    ui::ReportList& list = List(IDC_SERVER_LIST);
    for (int row : list.GetSelectedRows()) {
        SERVER_INFO server;
        if (IsServiceRow(row, server)) {
            SetListText(row, 1, "?");
            (this->*operation)(row);
        }
        // A selected row that names no service is recorded all the same.
        RecordServiceAction(Context().actions, action,
                            std::string(verb) + " " + list.GetItemText(row, 0), m_strOpLogTarget);
    }
}

// Calls the operation on every row; the operation itself filters out rows without a service. A
// single record covers the whole action.
void CFormServerStatus::OnAllRows(int action, const char* text,
                                  void (CFormServerStatus::*operation)(int)) {
    if (m_bBusy) return;
    BusyScope busy(m_bBusy);
    LogonShares();
    for (int row = 0; row < List(IDC_SERVER_LIST).GetItemCount(); ++row) (this->*operation)(row);
    RecordServiceAction(Context().actions, action, text, m_strOpLogTarget);
}

// Action numbers 6, 7 and 8 in the service category; the all-server buttons use 3, 4 and 5.
void CFormServerStatus::OnCheck() { OnServiceRows(6, "Check", &C::CheckAsync); }
void CFormServerStatus::OnStart() { OnServiceRows(7, "Start", &C::StartRow); }
void CFormServerStatus::OnStop() { OnServiceRows(8, "Stop", &C::StopRow); }

void CFormServerStatus::OnCheckAll() {
    ShowLine(
        "< Check all server >--------------------------------------------------------------------");
    OnAllRows(3, "Check All Server", &C::CheckRow);
}
void CFormServerStatus::OnStartAll() { OnAllRows(4, "Start All Server", &C::StartServerRow); }
void CFormServerStatus::OnStopAll() { OnAllRows(5, "Stop All Server", &C::StopServerRow); }

// No service-row check is made here because `OnServiceRows` has already made it.
void CFormServerStatus::StartRow(int row) { StartService(row, false, true); }
void CFormServerStatus::StopRow(int row) { StopService(row, false, true); }
void CFormServerStatus::CheckRow(int row) { CheckService(row, false); }

// The all-rows form of start: `OnAllRows` passes every row, so this skips rows without a service
// and marks the rest `?` itself.
void CFormServerStatus::StartServerRow(int row) {
    SERVER_INFO server;
    if (!IsServiceRow(row, server)) return;
    SetListText(row, 1, "?");
    StartService(row, false, true);
}

void CFormServerStatus::StopServerRow(int row) {
    SERVER_INFO server;
    if (!IsServiceRow(row, server)) return;
    SetListText(row, 1, "?");
    StopService(row, false, true);
}

void CFormServerStatus::OnListKey(const ui::Notify& notify) {
    // The keys act only where the buttons they stand for are open to the operator.
    if (notify.key == ui::Key::S && Item(IDC_START).IsEnabled()) OnStart();
    if (notify.key == ui::Key::T && Item(IDC_STOP).IsEnabled()) OnStop();
}
