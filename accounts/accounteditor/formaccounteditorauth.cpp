/*
 * Shows and sets, for each of the ten login authorities of one world, whether it may log in. The
 * authority table is shared with the base page. Get asks the host to read it afresh for the chosen
 * world and draws it into the check boxes. Set sends each present authority's box state to the
 * world the table was read from, stops at the first failed write, and writes one action record
 * summing up what it set. Both buttons are enabled only at operator levels the menu authority
 * table allows for account authority.
 */
#include "accounts/accounteditor/formaccounteditorauth.h"

#include "foundation/db/accountdb.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"

namespace {

using Auth = CFormAccountEditorAuth;

// Two columns of boxes: the even authorities on the left, the odd ones on the right.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Group, "Server Join Authority Set"},
    {Auth::IDC_TARGET, ui::Kind::Static, "Target server", ui::Flag::Wide},
    {Auth::IDC_FIRST_BOX + 0, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 1, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 2, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 3, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 4, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 5, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 6, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 7, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 8, ui::Kind::Check, "Unknown"},
    {Auth::IDC_FIRST_BOX + 9, ui::Kind::Check, "Unknown"},
    {0, ui::Kind::GroupEnd},
    {Auth::IDC_GET, ui::Kind::Button, "Get"},
    {Auth::IDC_SET, ui::Kind::Button, "Set"},
};

// Rows of the console's message texts; ShowWorldRow formats each with a world name.
constexpr MsgRow kReadRow = 133, kSetRow = 134, kReadFailedRow = 300;

}  // namespace

CFormAccountEditorAuth::CFormAccountEditorAuth(ConsoleContext& console, AccountEditorHost& host,
                                               AuthorityTable& table)
    : OperatorPage("Auth List", console), m_host(host), m_table(table) {}

std::span<const ui::ControlSpec> CFormAccountEditorAuth::ControlTable() const { return kControls; }

void CFormAccountEditorAuth::ConnectHandlers() {
    On(IDC_GET, ui::Event::Clicked, &CFormAccountEditorAuth::OnBnClickedGet);
    On(IDC_SET, ui::Event::Clicked, &CFormAccountEditorAuth::OnBnClickedSet);
}

// Draws a table the base page may have read before this page's window existed.
void CFormAccountEditorAuth::OnInitDialog() { SetButtonState(); }

void CFormAccountEditorAuth::ApplyOperatorLevel(std::uint8_t level) {
    const bool mayWrite = Console().authority.Allows(MenuAuthorityTable::kAccountAuthority, level);
    EnableItem(IDC_GET, mayWrite);
    EnableItem(IDC_SET, mayWrite);
}

void CFormAccountEditorAuth::SetButtonState() {
    // Without the window there are no boxes to draw; OnInitDialog draws the table once the window
    // exists.
    if (!IsCreated()) return;
    for (int id = 0; id < AuthorityTable::kCount; ++id) {
        const AuthorityTable::Entry& entry = m_table.entries[static_cast<std::size_t>(id)];
        ui::Control& box = Item(IDC_FIRST_BOX + id);
        box.SetText(entry.present ? entry.name : "Unknown");
        box.SetCheck(entry.loginable != 0);
        box.Enable(entry.present);
    }
}

void CFormAccountEditorAuth::ShowTarget(kit::World world) {
    SetItemText(IDC_TARGET, m_host.WorldName(world));
}

void CFormAccountEditorAuth::ShowWorldRow(std::uint32_t row, kit::World world, int warn) const {
    ShowLine(FormatRow(Console().texts.Msg.GetText(row), {m_host.WorldName(world)}), warn);
}

void CFormAccountEditorAuth::OnBnClickedGet() {
    const kit::World world = m_host.ChosenWorld();
    ShowTarget(world);
    if (!m_host.ReadAuthorityList()) {
        // A failed read clears every presence flag, so every box reads Unknown and is disabled,
        // and Set has nothing to send.
        for (AuthorityTable::Entry& entry : m_table.entries) entry.present = false;
        SetButtonState();
        ShowWorldRow(kReadFailedRow, world, 1);
        return;
    }
    SetButtonState();
    ShowWorldRow(kReadRow, world);
}

void CFormAccountEditorAuth::OnBnClickedSet() {
    // The flags on view are those of the world they were read from, whichever world is chosen
    // now: they go back there. Before any read nothing is on view, and nothing is set.
    const kit::World world = m_table.world.IsNone() ? m_host.ChosenWorld() : m_table.world;
    CAccountDB* db = m_host.AccountDB(world);
    if (!db) return;
    std::string summary;
    bool failed = false;
    for (int id = 0; id < AuthorityTable::kCount && !failed; ++id) {
        AuthorityTable::Entry& entry = m_table.entries[static_cast<std::size_t>(id)];
        // An absent authority is skipped, so before any read the loop sends nothing.
        if (!entry.present) continue;
        const auto loginable = static_cast<std::uint8_t>(Item(IDC_FIRST_BOX + id).GetCheck());
        // The id is the table index. A failed write ends the loop through the loop condition and
        // leaves the earlier authorities set.
        if (!db->user.p_UserSetAuthLoginable(*db, static_cast<std::uint32_t>(id), loginable)) {
            ShowLine(
                FormatText("%d - %s User Login Authority Setting Error !!!", id,
                           entry.name.c_str()),
                1);
            failed = true;
            continue;
        }
        // Only flags that were written are copied into the shared table, which the base page also
        // reads.
        entry.loginable = loginable;
        summary += FormatText("%s : %s, ", entry.name.c_str(), loginable ? "Enable" : "Disable");
    }
    // What was set before a failure stays set, so it is recorded all the same.
    if (!failed || !summary.empty()) {
        // With no failure the record is written even when the summary is empty; after a failure,
        // only when something was set first.
        Console().actions.Write(
            m_host.ActionRecord(world, kSetType, "Set Login Authority " + summary),
            OpLogKind::kToUserNo6);
    }
    // After a failure the error line stays as the last message, with no target or success row.
    if (failed) return;
    ShowTarget(world);
    ShowWorldRow(kSetRow, world);
}
