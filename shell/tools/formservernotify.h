// The server notice tool form: sends a notice line by line to the world manager of every
// checked world, one session per world, and prepares texts so that every line fits a packet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/serverops/notifysession.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormServerNotify : public CToolForm {
public:
    static constexpr int IDC_WORLD_LIST = 1032;
    static constexpr int IDC_CHECK_ALL = 1098;
    static constexpr int IDC_PROGRESS = 1095;
    static constexpr int IDC_CHECK_TEXT = 1100;
    static constexpr int IDC_DELAY = 1141;
    static constexpr int IDC_DELAY_SPIN = 1099;
    static constexpr int IDC_AUTO_NOTIFY = 1142;
    static constexpr int IDC_NOTICE = 1143;
    static constexpr int kTimerId = 4;
    static constexpr int kTimerMs = 100;

    explicit CFormServerNotify(ConsoleContext& context) : CToolForm(context, ToolKey::kServerNotify) {}
    ~CFormServerNotify() override;

    // Sending a notice is a write: an Observer may prepare one but not send it.
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the notice and unchecks the worlds; a notice being sent goes on to its end.
    void ForgetOperatorWork() override;

    void OnCheckAll();
    void OnCheckText();
    void OnAutoNotify();
    void StopAll();
    bool IsRunning() const { return m_running; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnTimer(int id) override;

private:
    // Empties the line and status columns of every world.
    void ClearRowTexts();
    bool PrepareSessions();
    void Finish();
    void EnableInputs(bool enable);

    bool m_checkAll = false;  // false: the button offers "Check"
    int m_delay = 3;
    std::string m_notice;
    bool m_running = false;
    bool m_maySend = true;
    std::vector<std::unique_ptr<CNotifySession>> m_sessions;
};

