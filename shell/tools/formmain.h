// The logon form: the first tool form, and the only one open to nobody logged on. It logs an
// operator on and off against the operator database and records both as operator actions.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/script/texttable.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormMain : public CToolForm {
public:
    static constexpr int IDC_TITLE = 1161;
    static constexpr int IDC_ID_LABEL = 1133;
    static constexpr int IDC_OPERATOR_ID = 1009;
    static constexpr int IDC_PASSWORD_LABEL = 1162;
    static constexpr int IDC_PASSWORD = 1010;
    static constexpr int IDC_LOGON = 1011;
    static constexpr int IDC_VERSION = 1163;
    static constexpr int IDC_CREATE_KXF = 1012;

    // Resource rows of the logon button's two texts.
    static constexpr ResourceRow kLogonTextRow = 33, kLogoffTextRow = 34;
    // The action types of logging on and off.
    static constexpr std::uint16_t kLogin = 25600, kLogOut = 25601, kInvalidIdOrPw = 25602;

    explicit CFormMain(ConsoleContext& context) : CToolForm(context, ToolKey::kLogon) {}
    // Records the logoff of an operator still logged on when the program closes.
    ~CFormMain() override;

    // Logs on when nobody is, else logs off.
    void OnBnClickedLogon();
    void Logout();
    bool IsLoggedOn() const { return m_loggedOn != 0; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    // "Create KXF": this edition hides the button and only says it does not carry the command.
    virtual void OnCreateKxf();

private:
    void OnIdEnter();
    void SelectIdText();
    void WriteLogonRecord(std::uint16_t typeCode, const char* text);
    void ShowLoggedOn(bool loggedOn);

    std::string m_id, m_password;
    int m_loggedOn = 0;
};

