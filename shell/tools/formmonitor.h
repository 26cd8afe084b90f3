// The server monitor tool form: watches the checked servers of a server-info script of its
// own, shows each one's state and brief count, sounds the alarm and mails the errors.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/script/serverinfo.h"
#include "platform/ui/soundplayer.h"
#include "shell/serverops/errormailer.h"
#include "shell/serverops/monitorsession.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormMonitor : public CToolForm, public CMonitorSession::Listener {
public:
    static constexpr int IDC_SERVER_LIST = 1032;
    static constexpr int IDC_INTERVAL = 1182;
    static constexpr int IDC_INTERVAL_SPIN = 1183;
    static constexpr int IDC_CHECK_ALL = 1436;
    static constexpr int IDC_START_STOP = 1437;
    static constexpr int IDC_SCRIPT_LIST = 1438;
    static constexpr int IDC_SEND_MAIL = 1473;

    static constexpr int kTimerId = 5;
    static constexpr int kTimerPeriodMs = 100;
    static constexpr std::uint32_t kAlarmPauseMs = 3000;
    static constexpr const char* kAlarmLine = "Server Monitor : ERR -- ERR -- ERR -- ERR -- ";
    static constexpr const char* kAlarmSound = "Data/ServerError.wav";

    explicit CFormMonitor(ConsoleContext& context);

    void LoadList();
    bool IsRunning() const { return m_bRunning; }

    // What the sessions use.
    // What the operator sets: the seconds between two polls.
    struct Settings {
        std::int32_t interval = 10;
    };
    int IntervalSeconds() const override { return m_settings.interval; }
    bool MailEnabled() const override { return m_bMailEnabled; }
    CErrorMailer& Mailer() override { return m_Mailer; }
    std::string RowText(int row, int column) const override;
    void SetRowText(int row, int column, const std::string& text) override;
    // The alarm line and sound, at most once every 3 s for all sessions together; returns when
    // the sound has played, and no session ticks meanwhile.
    void Alarm(std::uint32_t now) override;

    // The millisecond tick the sessions run on; tests move it. nullptr: the system's.
    static void SetClock(std::uint32_t (*now)());

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnTimer(int id) override;

private:
    void OnCheckAll();
    void OnStartStop();
    void OnSendMail();
    // Gives the mailer the route of the settings file beside the console; says when there is
    // none.
    void ReadMailRoute();
    void Start();
    void Stop();
    void EnableSettings(bool enable);

    CServerInfo m_ServerInfo;
    // The record of each row of the server list.
    std::vector<std::int32_t> m_RowRecords;
    bool m_bCheckAll = true;
    Settings m_settings;
    bool m_bRunning = false;
    bool m_bMailEnabled = false;
    std::vector<std::unique_ptr<CMonitorSession>> m_Sessions;
    std::optional<std::uint32_t> m_LastAlarm;
    std::string m_AlarmPath;
    ui::SoundPlayer m_Sound;
    CErrorMailer m_Mailer;
};

