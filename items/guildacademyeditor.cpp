/*
 * Runs the guild academy editor form. Choosing a world clears everything shown and reads that
 * world's academies and guild names into the academy combo, its count and the ranking page.
 * Choosing an academy clears the base, member and reward pages, then reads the academy's members,
 * graduates and rewards from the world's character database and shows them. Each combo entry
 * carries its guild number as item data, which is how a selection finds its academy.
 */
#include "items/guildacademyeditor.h"

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "items/academy/guildacademyeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/messagebox.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Form = GuildAcademyEditor;

constexpr ui::ControlSpec kControls[] = {
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_ACADEMIES, ui::Kind::DropList, "Guild Academy List", ui::Flag::Sort},
    {Form::IDC_COUNT, ui::Kind::NumberEdit, "Guild Academy Count",
     ui::Flag::ReadOnly | ui::Flag::Right},
    {Form::IDC_SHEET, ui::Kind::Frame, "Propert sheet here", ui::Flag::Wide},
};

}  // namespace

GuildAcademyEditor::GuildAcademyEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kGuildAcademy) {}

GuildAcademyEditor::~GuildAcademyEditor() = default;

std::span<const ui::ControlSpec> GuildAcademyEditor::ControlTable() const { return kControls; }

void GuildAcademyEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &GuildAcademyEditor::OnCbnSelchangeServer);
    On(IDC_ACADEMIES, ui::Event::SelChange, &GuildAcademyEditor::OnCbnSelchangeAcademyList);
}

void GuildAcademyEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    // Created before any selection can arrive; ClearAcademies and ClearAcademy use the sheet
    // without checking it.
    m_sheet = std::make_unique<CGuildAcademyEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    // Nothing is read until the operator chooses a world.
    Combo(IDC_SERVER).SetCurSel(-1);
    SetItemText(IDC_COUNT, "0");
}

void GuildAcademyEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

void GuildAcademyEditor::ForgetOperatorWork() {
    // Before the sheet exists there is nothing shown to forget.
    if (m_sheet) ClearAcademies();
}

// The operator's choice in the combo: the form keeps it, the combo only shows it.
void GuildAcademyEditor::OnCbnSelchangeServer() { ChooseWorld({Combo(IDC_SERVER).GetCurSel()}); }

// Nothing of the world chosen before stays: its guild numbers mean other guilds here.
void GuildAcademyEditor::ChooseWorld(kit::World world) {
    m_world = world;
    // Cleared before loading, so a missing connection or a failed read leaves the list empty
    // rather than the previous world's.
    ClearAcademies();
    LoadAcademyList();
}

void GuildAcademyEditor::ClearAcademies() {
    m_academies.clear();
    m_guildNames.clear();
    Combo(IDC_ACADEMIES).ResetContent();
    SetItemText(IDC_COUNT, "0");
    m_sheet->ForgetOperatorWork();
}

void GuildAcademyEditor::ClearAcademy() {
    m_sheet->base.ForgetOperatorWork();
    m_sheet->member.ForgetOperatorWork();
    m_sheet->reward.ForgetOperatorWork();
}

void GuildAcademyEditor::LoadAcademyList() {
    CGameDB* db = CharDB(m_world);
    // No connection: the list stays empty, as ClearAcademies left it.
    if (!db) return;
    // A failed academy read shows a box and stops before the count, combo and ranking change.
    if (!ReadGuildAcademies(*db, m_academies)) {
        ui::MessageBox("ERROR - GetGuildAcademyListAll");
        return;
    }
    // Without the names the academies still show, as "Not Find Guild Name" with their numbers,
    // so that the combo never keeps the academies of the world chosen before.
    ReadGuildNames(*db, m_guildNames);
    SetItemText(IDC_COUNT, std::to_string(m_academies.size()));
    FillAcademyCombo();
    // The ranking gets every academy of the world with the names read, so it can name each guild.
    m_sheet->ranking.ShowRanking(m_academies, m_guildNames);
}

std::string GuildAcademyEditor::GuildName(std::int32_t guildNo) const {
    const auto name = m_guildNames.find(guildNo);
    // An unknown guild number gives an empty name, which FillAcademyCombo turns into its fallback
    // text.
    return name == m_guildNames.end() ? std::string() : name->second;
}

void GuildAcademyEditor::FillAcademyCombo() {
    ui::ComboCtrl& academies = Combo(IDC_ACADEMIES);
    academies.ResetContent();
    for (const GuildAcademyRecord& academy : m_academies) {
        const std::string name = GuildName(academy.guildNo);
        // E.g. guild 12 named Ash shows as "Ash(12)", and without a name as "Not Find Guild
        // Name(12)".
        const std::string text = name.empty()
                                     ? FormatText("Not Find Guild Name(%d)", academy.guildNo)
                                     : FormatText("%s(%d)", name.c_str(), academy.guildNo);
        // The combo sorts its entries, so positions don't match m_academies; the guild number in
        // the item data, cast back to int32 on selection, identifies the academy, negative numbers
        // included.
        academies.SetItemData(
            academies.AddString(text),
            static_cast<std::uintptr_t>(static_cast<std::uint32_t>(academy.guildNo)));
    }
}

void GuildAcademyEditor::OnCbnSelchangeAcademyList() {
    const ui::ComboCtrl& academies = Combo(IDC_ACADEMIES);
    const int chosen = academies.GetCurSel();
    // No selection (-1) reads nothing.
    if (chosen < 0) return;
    LoadAcademy(static_cast<std::int32_t>(academies.GetItemData(chosen)));
}

bool GuildAcademyEditor::LoadAcademy(std::int32_t guildNo) {
    // What another academy showed must not pass for this one's.
    ClearAcademy();
    CGameDB* db = CharDB(m_world);
    // Without a connection every page stays empty, as ClearAcademy left it.
    if (!db) return false;
    const auto number = static_cast<std::uint32_t>(guildNo);
    std::vector<GuildAcademyMemberRecord> members;
    if (!ReadGuildAcademyMembers(*db, number, members)) {
        ui::MessageBox("ERROR - LoadAcademyMemeberList");
        return false;
    }
    ShowLine(FormatText("SUCCESS - Get %d Guild Member Lists.", static_cast<int>(members.size())));
    std::vector<GuildAcademyGraduateRecord> graduates;
    if (!ReadGuildAcademyGraduates(*db, number, graduates)) {
        ui::MessageBox("ERROR - LoadAcademyMemeberList for Graduate");
        return false;
    }
    std::vector<GuildAcademyRewardRecord> rewards;
    if (!ReadGuildAcademyRewards(*db, number, rewards)) {
        ui::MessageBox("ERROR - LoadAcademyMemeberList for Reward");
        return false;
    }
    // Only the first kRewardRows (51) rewards reach the reward page; a read of 60 shows 51.
    if (rewards.size() > kRewardRows) rewards.resize(kRewardRows);
    // The base page is filled only when the guild number is still among m_academies; otherwise
    // members and rewards show while the base page stays cleared.
    for (const GuildAcademyRecord& academy : m_academies)
        if (academy.guildNo == guildNo) {
            // The member count shown is the number of member rows just read.
            m_sheet->base.ShowAcademy({academy, m_world}, members.size());
            break;
        }
    m_sheet->member.ShowMembers(members, graduates);
    m_sheet->reward.ShowRewards(rewards);
    return true;
}
