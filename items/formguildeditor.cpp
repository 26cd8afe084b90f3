/*
 * Drives the guild editor. The operator chooses a world in the server combo, and the form reads
 * that world's guild list into m_rows and the guild combo. Choosing a guild then reads its record,
 * members and storage from the world's character database. The form owns this data and pushes it
 * to the sheet's list, base, member, item and log pages. Each read failure is reported through
 * ShowLine and leaves the affected pages empty rather than showing an earlier guild. SelectGuild
 * runs the same path for callers outside the form.
 */
#include "items/formguildeditor.h"

#include "foundation/formattext.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "items/guild/formguildeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Form = CFormGuildEditor;

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Guild Data", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_GUILD_LIST, ui::Kind::DropList, "Guild List", ui::Flag::Sort},
    {Form::IDC_GUILD_COUNT, ui::Kind::Edit, "Guild Count", ui::Flag::ReadOnly},
    {Form::IDC_SHEET, ui::Kind::Frame, "Property sheet here", ui::Flag::Wide},
};

}  // namespace

CFormGuildEditor::CFormGuildEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kGuildEditor) {}

CFormGuildEditor::~CFormGuildEditor() {
    // The pages' sessions end before the database they may still be writing to.
    m_sheet.reset();
    m_charDB.Close();
}

std::span<const ui::ControlSpec> CFormGuildEditor::ControlTable() const { return kControls; }

void CFormGuildEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormGuildEditor::OnCbnSelchangeServer);
    On(IDC_GUILD_LIST, ui::Event::SelChange, &CFormGuildEditor::OnCbnSelchangeGuild);
}

void CFormGuildEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    // The sheet is built at the first update rather than in the constructor, because it is created
    // inside the form's window at the IDC_SHEET frame.
    m_sheet = std::make_unique<CFormGuildEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    // Nothing is read until the operator chooses a world.
    Combo(IDC_SERVER).SetCurSel(-1);
}

void CFormGuildEditor::ApplyOperatorLevel(std::uint8_t level) {
    // Without a sheet there is nothing to enable or disable.
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

void CFormGuildEditor::ForgetOperatorWork() {
    if (!m_sheet) return;
    // The guild list and the loaded guild are cleared before the pages forget their own work, and
    // the list page is then given the now empty rows.
    EmptyGuildList();
    ForgetGuild();
    m_sheet->ForgetOperatorWork();
    m_sheet->list.ShowGuilds(m_rows);
}

OpLogRecord CFormGuildEditor::ActionRecord(kit::World world, std::uint16_t typeCode,
                                           std::string text) const {
    // The target text names the world passed in, which need not be the one chosen now.
    OpLogRecord record = Context().actions.ForAction(typeCode, std::move(text));
    record.targetText = ServerInfoList::WorldTargetText(Context().serverInfo, world.position);
    return record;
}

// The operator's choice in the combo: the form keeps it, the combo only shows it.
void CFormGuildEditor::OnCbnSelchangeServer() { ChooseWorld({Combo(IDC_SERVER).GetCurSel()}); }

// Whatever the pages showed belongs to the world before; the guild list is the new world's.
void CFormGuildEditor::ChooseWorld(kit::World world) {
    m_world = world;
    // ForgetGuild runs before the list is read, so a failed read leaves no guild of the old world
    // on the pages.
    ForgetGuild();
    LoadGuildList();
    m_sheet->list.ShowGuilds(m_rows);
    m_sheet->log.Reset();
}

void CFormGuildEditor::EmptyGuildList() {
    m_rows.clear();
    Combo(IDC_GUILD_LIST).ResetContent();
    SetItemText(IDC_GUILD_COUNT, "0");
}

void CFormGuildEditor::LoadGuildList() {
    std::uint32_t count = 0;
    CGameDB* db = m_charDB.For(m_world);
    // When For gives no database, the list is emptied and its count shows 0.
    if (!db) {
        EmptyGuildList();
        return;
    }
    if (!db->guild.p_Guild_GetCount(*db, count)) {
        ShowLine("FAIL - Get Guild Count.", 1);
        EmptyGuildList();
        return;
    }
    // A world without guilds is reported as a failure and shown as an empty list.
    if (count == 0) {
        ShowLine("FAIL - No Guild.", 1);
        EmptyGuildList();
        return;
    }
    SetItemText(IDC_GUILD_COUNT, std::to_string(count));
    const auto guilds = db->GetGuildListDetail(count);
    if (!guilds) {
        EmptyGuildList();
        ShowLine("FAIL - Get Guild List.", 1);
        return;
    }
    m_rows.clear();
    for (const GuildDetailRecord& guild : *guilds) {
        GuildListRow& row = m_rows.emplace_back();
        row.guild = guild;
        // A guild whose member count cannot be read is still listed, with 0 members.
        if (!db->guild.p_Guild_Member_GetCount(*db, guild.guildNo, row.memberCount)) {
            row.memberCount = 0;
            ShowLine("FAIL - Get Count of Guild Members.", 1);
        }
    }
    ui::ComboCtrl& combo = Combo(IDC_GUILD_LIST);
    combo.ResetContent();
    for (const GuildListRow& row : m_rows) {
        // The guild combo is sorted, so the index AddString returns, not the loop position, gets
        // the guild number as item data. For example, a guild named Alpha numbered 7 shows as
        // Alpha(7).
        const int index =
            combo.AddString(FormatText("%s(%u)", row.guild.name.c_str(), row.guild.guildNo));
        combo.SetItemData(index, row.guild.guildNo);
    }
}

void CFormGuildEditor::OnCbnSelchangeGuild() {
    const int chosen = Combo(IDC_GUILD_LIST).GetCurSel();
    // -1 means no row is chosen.
    if (chosen < 0) return;
    LoadGuild(static_cast<std::uint32_t>(Combo(IDC_GUILD_LIST).GetItemData(chosen)));
}

bool CFormGuildEditor::SelectGuild(int worldIndex, std::uint32_t guildNo) {
    // The world combo is set first, so it shows the world that ChooseWorld then reads.
    Combo(IDC_SERVER).SetCurSel(worldIndex);
    ChooseWorld({worldIndex});
    ui::ComboCtrl& combo = Combo(IDC_GUILD_LIST);
    // The guild is found by the number in each row's item data, since the sorted combo's order
    // differs from m_rows. If the world has no such guild, false is returned with that world
    // chosen and every page empty.
    for (int n = 0; n < combo.GetCount(); ++n) {
        if (combo.GetItemData(n) != guildNo) continue;
        LoadGuild(guildNo);
        combo.SetCurSel(n);
        return true;
    }
    return false;
}

// Rereads the guild on view; with none loaded its number is 0 and nothing happens.
void CFormGuildEditor::LoadGuild() { LoadGuild(m_guild.record.guildNo); }

// The guild is read from the chosen world and keeps that world as its own.
void CFormGuildEditor::LoadGuild(std::uint32_t guildNo) {
    // A guild number of 0 is never read.
    if (guildNo == 0) return;
    CGameDB* db = m_charDB.For(m_world);
    if (!db) {
        ForgetGuild();
        return;
    }
    GuildRecord record;
    record.guildNo = guildNo;
    // A guild that cannot be read is shown as none: its empty fields would be written back.
    if (!db->guild.p_Guild_Get(*db, record)) {
        ShowLine("FAIL - Get Guild Data.", 1);
        ForgetGuild();
        return;
    }
    m_guild = {record, m_world};
    // A failed member or item read is reported but does not stop the guild from being shown; those
    // pages then show nothing.
    LoadGuildMembers(*db);
    LoadGuildItems(*db);
    ShowGuildOnPages();
}

bool CFormGuildEditor::LoadGuildMembers(CGameDB& db) {
    // Members of the guild before must not stay on view under this one.
    m_members.clear();
    std::uint32_t count = 0;
    const std::uint32_t guildNo = m_guild.record.guildNo;
    if (!db.guild.p_Guild_Member_GetCount(db, guildNo, count)) {
        ShowLine("FAIL - Get Count of Guild Members.", 1);
        return false;
    }
    // A guild with no members counts as a failure here and leaves m_members empty.
    if (count == 0) {
        ShowLine("FAIL - No Guild Members.", 1);
        return false;
    }
    auto members = db.GetGuildMembers(guildNo, count);
    if (!members) {
        ShowLine("FAIL - Get Guild Member Lists.", 1);
        return false;
    }
    m_members = std::move(*members);
    ShowLine(
        FormatText("SUCCESS - Get %d Guild Member Lists.", static_cast<int>(m_members.size())));
    return true;
}

void CFormGuildEditor::LoadGuildItems(CGameDB& db) {
    // Storage is cleared before the read and again after a failed one, so rows of a partial read
    // or of the guild before never remain.
    m_storage = {};
    if (db.gameItem.GetGuildItemList(db, m_guild.record.guildNo, m_storage)) {
        ShowLine("SUCCESS - Get Guild's Item(s)");
    } else {
        m_storage = {};
        ShowLine("FAIL - Get Guild Storage Data", 1);
    }
}

void CFormGuildEditor::ForgetGuild() {
    m_guild = {};
    m_members.clear();
    m_storage = {};
    // Passing {} gives the base page no record, so it shows empty fields; the item page gets the
    // storage just cleared.
    m_sheet->base.ShowGuild({}, 0);
    m_sheet->member.ShowMembers(nullptr);
    m_sheet->item.ShowItems(m_storage);
}

void CFormGuildEditor::ShowGuildOnPages() {
    m_sheet->base.ShowGuild(m_guild, m_members.size());
    m_sheet->member.ShowMembers(&m_members);
    m_sheet->item.ShowItems(m_storage);
}
