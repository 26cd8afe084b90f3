// The notice scheduler tool form: reads the schedule file, starts every checked row whose
// calendar pattern matches the current minute while automatic scheduling is on, lets the
// operator start and stop rows by hand, and steps the running rows' sessions every second.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "foundation/msglist.h"
#include "platform/shell/shellverbs.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/serverops/notifyschedule.h"
#include "shell/serverops/notifysession.h"

class CFormServerNotifyScheduler : public CToolForm {
public:
    static constexpr int IDC_LOAD = 1459;
    static constexpr int IDC_EDIT_FILE = 1460;
    static constexpr int IDC_PATH = 1604;
    static constexpr int IDC_OPEN_FOLDER = 1096;
    static constexpr int IDC_SCHEDULE_LIST = 1240;
    static constexpr int IDC_MESSAGE = 1245;
    static constexpr int IDC_DELAY = 1141;
    static constexpr int IDC_DELAY_SPIN = 1099;
    static constexpr int IDC_SECOND = 1609;
    static constexpr int IDC_AUTO = 1607;
    static constexpr int IDC_MANUAL = 1608;
    static constexpr int kTimerId = 5;
    static constexpr int kTimerMs = 1000;
    static constexpr const char* kSchedulePath = "Data/ServerNotifyScheduler/NotifySchedule.txt";

    // A row's status.
    enum Status { kStopped = 0, kRunning = 1, kServerInfoError = 3, kMessageFileError = 5 };

    explicit CFormServerNotifyScheduler(ConsoleContext& context) : CToolForm(context, ToolKey::kNotifyScheduler) {}

    // Starting notices, by hand or by switching the automatic start on, is a write: not for
    // an Observer.
    void ApplyOperatorLevel(std::uint8_t level) override;

    void LoadSchedule();
    int ResolveServer(const std::string& server, int index);
    int StartEntry(int index);
    int StopEntry(int index);
    // The one-second step.
    void OnTimer(int id) override;
    void OnAutoToggle();
    void OnManual();
    void OnEdit();
    void OnOpenFolder();
    void OnListClick(const ui::Notify& click);

    int EntryStatus(int index) const { return m_entries.at(index)->status; }
    bool IsAutomatic() const { return m_automatic; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    struct Entry {
        explicit Entry(MsgList& messages) : session(messages) {}
        NotifySchedule record;
        int recordIndex = 0;
        int status = kStopped;
        std::string message;
        CNotifySession session;
    };

    void StopAllEntries();
    void AddEntry(const NotifySchedule& record, int recordIndex);
    void StartMatchingEntries(const std::tm& local);
    void ReportShellFailure(const std::string& path);
    platform::ProgramFailed ReportUnopened(const std::string& path) const;
    std::string EntryName(const Entry& entry) const;

    std::string m_path = kSchedulePath;
    int m_delay = 3;
    bool m_automatic = false;
    // The start of the last minute whose patterns were matched, so that a minute is matched
    // once however late in it the first tick comes; -1 for none.
    std::time_t m_matchedMinute = -1;
    std::vector<std::unique_ptr<Entry>> m_entries;
};

