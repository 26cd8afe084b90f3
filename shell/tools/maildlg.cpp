/*
 * Builds the mail settings dialog from a static control table and binds its five edit boxes to the
 * fields of m_settings, each capped by the entry of MailSettings::kMaxChars at the same position.
 * The constructor starts from the saved file when it can be read. New clears the fields and shows
 * the empty values. Save copies the controls into m_settings and writes the file only when that
 * exchange succeeds.
 */
#include "shell/tools/maildlg.h"

#include "platform/ui/control.h"
#include "platform/ui/dataexchange.h"

namespace {
constexpr ui::ControlSpec kControls[] = {
    {CMailDlg::IDC_SENDER_ADDRESS, ui::Kind::Edit, "Sender Address", ui::Flag::Wide},
    {CMailDlg::IDC_SENDER_NAME, ui::Kind::Edit, "Sender Name", ui::Flag::Wide},
    {CMailDlg::IDC_RECEIVERS, ui::Kind::Edit, "Receiver Address", ui::Flag::Wide},
    {CMailDlg::IDC_SUBJECT, ui::Kind::Edit, "Subject", ui::Flag::Wide},
    {CMailDlg::IDC_TEXT, ui::Kind::Edit, "", ui::Flag::MultiLine | ui::Flag::Wide},
    {CMailDlg::IDC_NEW, ui::Kind::Button, "New", ui::Flag::NewRow},
    {CMailDlg::IDC_SAVE, ui::Kind::Button, "Save"},
    {1, ui::Kind::Button, "OK", ui::Flag::Default},
    {2, ui::Kind::Button, "Cancel"},
};
}  // namespace

CMailDlg::CMailDlg() : ui::Dialog("Mail Setting") {
    IgnoreEnterAndEscape();
    if (auto saved = MailSettingsFile::Read(MailSettingsFile::kName)) m_settings = *saved;
}

std::span<const ui::ControlSpec> CMailDlg::ControlTable() const { return kControls; }

void CMailDlg::DoDataExchange(ui::DataExchange& dx) {
    const auto& max = MailSettings::kMaxChars;
    dx.Text(IDC_SENDER_ADDRESS, m_settings.senderAddress, max[0]);
    dx.Text(IDC_SENDER_NAME, m_settings.senderName, max[1]);
    dx.Text(IDC_RECEIVERS, m_settings.receivers, max[2]);
    dx.Text(IDC_SUBJECT, m_settings.subject, max[3]);
    dx.Text(IDC_TEXT, m_settings.text, max[4]);
}

void CMailDlg::ConnectHandlers() {
    On(IDC_NEW, ui::Event::Clicked, &CMailDlg::OnNew);
    On(IDC_SAVE, ui::Event::Clicked, &CMailDlg::OnSave);
}

void CMailDlg::OnNew() {
    // m_settings is reset before UpdateData(false), because that call pushes m_settings into the
    // controls; without the push the old texts would stay on screen.
    m_settings = MailSettings{};
    Item(IDC_SENDER_ADDRESS).SetFocus();
    UpdateData(false);
}

void CMailDlg::OnSave() {
    // UpdateData(true) fails when the controls cannot be read into m_settings, and then nothing is
    // written, so the file keeps its last good contents.
    if (UpdateData(true)) MailSettingsFile::Write(MailSettingsFile::kName, m_settings);
}
