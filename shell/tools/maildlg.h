// The "Mail Setting" dialog: the sender, the receivers and the texts of the error mail, kept
// in "Mail.msf" in the current directory.
#pragma once

#include "platform/ui/dialog.h"
#include "shell/serverops/mailsettings.h"

class CMailDlg : public ui::Dialog {
public:
    static constexpr int IDC_SENDER_ADDRESS = 1598;
    static constexpr int IDC_SENDER_NAME = 1593;
    static constexpr int IDC_RECEIVERS = 1594;
    static constexpr int IDC_SUBJECT = 1595;
    static constexpr int IDC_TEXT = 1596;
    static constexpr int IDC_NEW = 1459;
    static constexpr int IDC_SAVE = 1597;

    // Starts with the settings saved in "Mail.msf", or empty ones.
    CMailDlg();

    MailSettings m_settings;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void OnNew();
    void OnSave();
};
