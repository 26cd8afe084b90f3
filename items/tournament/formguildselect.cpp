/*
 * Lists a guild map as rows, starting with a "no guild" row whose number is 0. On OK, the selected
 * row index is kept, and m_rows maps it back to a guild number.
 */
#include "items/tournament/formguildselect.h"

#include "foundation/formattext.h"
#include "platform/ui/listboxctrl.h"

namespace {

constexpr ui::ControlSpec kControls[] = {
    {CFormGuildSelect::IDC_GUILDS, ui::Kind::ListBox, ""},
    {1, ui::Kind::Button, "OK", ui::Flag::Default},
    {2, ui::Kind::Button, "Cancel"},
    {CFormGuildSelect::IDC_RE, ui::Kind::Button, "Re"},
};

}  // namespace

std::span<const ui::ControlSpec> CFormGuildSelect::ControlTable() const { return kControls; }

std::int64_t CFormGuildSelect::GetSelectedGuild() const {
    // A cancel, no selection or an index past the rows all give kNothingChosen.
    if (m_chosen < 0 || m_chosen >= static_cast<int>(m_rows.size())) return kNothingChosen;
    return m_rows[static_cast<std::size_t>(m_chosen)];
}

void CFormGuildSelect::OnInitDialog() {
    ui::ListBoxCtrl& list = ListBox(IDC_GUILDS);
    list.ResetContent();
    m_rows.clear();
    m_chosen = -1;
    // The first row always stands for guild 0.
    list.AddString("지정하지 않음");
    m_rows.push_back(0);
    // Without a map set, only this first row is shown.
    if (!m_guilds) return;
    for (const auto& [guildNo, name] : *m_guilds) {
        list.AddString(FormatText("%s(%u)", name.c_str(), guildNo));
        m_rows.push_back(guildNo);
    }
}

void CFormGuildSelect::OnOK() {
    // Keeps the row index, not the guild number; GetSelectedGuild turns it into the number.
    m_chosen = ListBox(IDC_GUILDS).GetCurSel();
    EndDialog(1);
}

void CFormGuildSelect::OnCancel() {
    m_chosen = -1;
    EndDialog(2);
}
