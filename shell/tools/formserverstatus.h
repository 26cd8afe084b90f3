// The server status tool form: the installation's servers with the states of their services
// and of the last command sent to them; checks, starts and stops services and sends the
// world managers and login servers their commands.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/iocpmanager.h"
#include "foundation/packet.h"
#include "foundation/servicecontrol.h"
#include "shell/serverops/servercommands.h"
#include "shell/serverops/serverstatussession.h"
#include "shell/serverops/servicethreads.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/serverops/uploadthread.h"

class CFormServerStatus : public CToolForm, public CServerStatusSession::Listener {
public:
    static constexpr int IDC_SERVER_LIST = 1032;
    static constexpr int IDC_CHECK = 1035;
    static constexpr int IDC_START = 1036;
    static constexpr int IDC_STOP = 1037;
    static constexpr int IDC_CHECK_ALL = 1038;
    static constexpr int IDC_START_ALL = 1039;
    static constexpr int IDC_STOP_ALL = 1040;
    static constexpr int IDC_ALL_CONNECT = 1041;
    static constexpr int IDC_CONNECT_INFO = 1042;
    static constexpr int IDC_UPDATE_ALL = 1043;
    static constexpr int IDC_UPLOAD = 1044;
    static constexpr int IDC_UPLOAD_LIST = 1045;
    static constexpr int IDC_UPLOAD_BROWSE = 1046;
    static constexpr int IDC_SCRIPT_LIST = 1047;
    static constexpr int IDC_RELOAD = 1048;
    static constexpr int IDC_AUTO_UPDATE = 1050;
    static constexpr int IDC_UNUSED_EDIT = 1182;
    static constexpr int IDC_UNUSED_SPIN = 1183;
    static constexpr int IDC_ZONE_NO = 1355;
    static constexpr int IDC_PING_CLIENT_ZONE_DB = 1419;
    static constexpr int IDC_PING_DB = 1420;
    static constexpr int IDC_PING_ZONE_DB = 1421;
    static constexpr int IDC_CHAR_ID = 1422;
    static constexpr int IDC_PING_ZONE = 1423;
    static constexpr int IDC_GET_USER_LIMIT = 1424;
    static constexpr int IDC_SET_USER_LIMIT = 1425;
    static constexpr int IDC_CURRENT_LIMIT = 1426;
    static constexpr int IDC_GET_RATING = 1427;
    static constexpr int IDC_WORLD = 1428;
    static constexpr int IDC_SET_RATING = 1429;
    static constexpr int IDC_RATING1 = 1430;
    static constexpr int IDC_GET_LOGON_TIMES = 1436;
    static constexpr int IDC_CLEAR_LOGON_TIMES = 1437;
    static constexpr int IDC_GET_STATISTICS = 1440;
    static constexpr int IDC_CLEAR_STATISTICS = 1441;
    static constexpr int IDC_SERVER_MAX = 1457;

    static constexpr std::uint32_t kSlots = 100;
    static constexpr int kWorkers = 4;
    static constexpr const char* kUploadListPath = "Data/Updator/UpdatorList.txt";

    explicit CFormServerStatus(ConsoleContext& context);
    ~CFormServerStatus() override;

    // Enables the controls the operator's level allows; the logon form runs it after each
    // accepted logon.
    void ApplyOperatorLevel(std::uint8_t level) override;

    // Loads the list script's first server-info script, the one the form's script list first
    // selects, into the console's server info, with the lines that say how it went.
    static void LoadAtStart(ConsoleContext& context);

    void FillScriptLists();
    void OnReload();
    // Runs the chosen upload script on its own thread.
    void OnUpload();
    bool InitIOCP();
    // Sends command to the server of the row through the row's slot, after the handshake.
    void RequestServer(Netcmd command, std::uint32_t slot);

    void LogonShares();
    void CheckAsync(int row);
    void StartService(int row, bool wait, bool log);
    void StopService(int row, bool wait, bool log);
    void CheckService(int row, bool synchronous);

    // The record index a row of the server list shows; -1 for no row.
    int RecordOfRow(int row) const;
    // Starts or stops the service of a server record for an upload script, then checks it.
    void RunUploadService(std::int32_t record, bool start);

    // Callable from any thread: each runs on the UI thread while the caller waits.
    void SetConnectionText(int row, const std::string& text) override;
    void SetServiceText(int row, const std::string& text);
    servercmd::RequestValues RequestValuesNow() override;
    void ShowUserLimit(const servercmd::UserLimit& limit) override;
    void ShowRating(const servercmd::Rating& rating) override;

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    // Lists the servers of the console's server info.
    void ShowServers();
    // Button handlers.
    void OnSelectScript();
    void OnCheck();
    void OnStart();
    void OnStop();
    void OnCheckAll();
    void OnStartAll();
    void OnStopAll();
    void OnListKey(const ui::Notify& notify);
    // The service buttons: the operation on each selected service row, or on every row, and
    // their operator action records: one per selected row, service or not, or one for all.
    void OnServiceRows(int action, const char* verb, void (CFormServerStatus::*operation)(int));
    void OnAllRows(int action, const char* text, void (CFormServerStatus::*operation)(int));
    void StartRow(int row);
    void StopRow(int row);
    void CheckRow(int row);
    void StartServerRow(int row);
    void StopServerRow(int row);
    void OnConnectInfo();
    void OnPing(Netcmd command);
    // Takes the typed character ID for the ping tests by character ID from now on; false, with a
    // line, when the game's code page cannot write it whole.
    bool TakePingCharId();
    void OnSetUserLimit();
    // Sends command to the first selected row of the server type.
    void RequestFirstOfType(Netcmd command, std::int32_t type, const char* skipText,
                            const char* noneText);

    // The selected rows of server records whose type is not -1, as service buttons act on.
    bool IsServiceRow(int row, SERVER_INFO& server) const;
    service::Job JobOf(int row, bool log) const;
    void SetListText(int row, int column, const std::string& text);
    void PollUntil(int row, int goal);

    // Members the dialog exchanges.
    std::int32_t m_nZoneNo = 0;
    std::string m_strServerMax = "?";
    std::string m_strCurrentLimit;
    std::int32_t m_nWorld = 0;
    std::array<std::int32_t, 6> m_nRatings = {15, 20, 25, 36, 60, 95};

    // The character ID of the last ping test by character ID asked for: its request reads it
    // when the server acknowledges, so an ID refused meanwhile never reaches a request.
    std::string m_pingCharId;
    bool m_bShareLogon = false;
    // The chosen script's name, the target text of the service records.
    std::string m_strOpLogTarget;
    // True while a button's work waits for the network; a click meanwhile is not taken.
    bool m_bBusy = false;
    std::vector<int> m_rowRecords;
    CServiceControl m_ServiceControl;

    std::vector<std::unique_ptr<CServerStatusSession>> m_Slots;
    // Declared after the slots, so that it stops first.
    CIOCP_Manager m_Manager;
    bool m_bIocpStarted = false;
    std::unique_ptr<service::Threads> m_Threads;
    // Declared last, so that it waits for a running script before anything it uses goes.
    std::unique_ptr<CUploadThread> m_Uploads;
};

