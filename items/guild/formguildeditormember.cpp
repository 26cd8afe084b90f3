/*
 * Shows the loaded guild's members and lets the operator change one member's grade and experience
 * ratio, or remove the member from the guild. ShowMembers fills the list and writes each member's
 * index as the No text. ShowDetails turns a clicked or key-chosen row back into that index into
 * m_host.Members(), kept in m_selected. OnApply writes the ratio to the database directly but only
 * sends the grade to the manager server through m_manager. The grade reaches the database in
 * WriteGrade, once OnGradeResult reports kGradeChanged. Each successful database change is
 * recorded through WriteMemberAction, and the guild is reloaded afterwards.
 */
#include "items/guild/formguildeditormember.h"

#include <array>

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = CFormGuildEditorMember;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_CHAR_NO, ui::Kind::Edit, "Character No.", ReadOnly},
    {Page::IDC_CHAR_ID, ui::Kind::Edit, "Character ID", ReadOnly},
    {Page::IDC_CLASS, ui::Kind::Edit, "Class", ReadOnly},
    {Page::IDC_LEVEL, ui::Kind::Edit, "Level", NewRow | ReadOnly},
    {Page::IDC_JOIN_DATE, ui::Kind::Edit, "Join Date", ReadOnly},
    {Page::IDC_GRADE, ui::Kind::DropList, "Grade", NewRow},
    {Page::IDC_EXP_RATIO, ui::Kind::NumberEdit, "Exp. Ratio"},
    {0, ui::Kind::Static, "%"},
    {Page::IDC_LOGIN_ZONE, ui::Kind::Edit, "Login Zone", NewRow | ReadOnly},
    {Page::IDC_INTRO, ui::Kind::Edit, "Intro", ReadOnly},
    {Page::IDC_LIST, ui::Kind::ReportList, "Guild Member List", NewRow | ui::Flag::Wide},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply", NewRow},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
};

// Passed to sortList.SetColumns in OnInitDialog; each entry gives a header, a width and a third
// value that sortList reads.
constexpr const char* kColumns =
    "No, 30, 1;CharNo, 50, 1;CharID, 80, 0;Class, 60, 0;Level, 50, 1;JoinDate, 140, 0;"
    "Grade, 60, 2;ExpRatio, 70, 1;LoginZone, 80, 0";
// Listed in the same order as kGradeNames, so a combo index is the grade number that OnApply
// sends.
constexpr const char* kGradeItems =
    "Master ;Vicemaster ;Senior ;Guard/Royal Guard/Guard Knight ;Commander ;Soldier ;Member ";
// Indexed by grade number, from Master at 0 to Member at 6.
constexpr std::array<const char*, Page::kGrades> kGradeNames = {
    "Master",    "Vicemaster", "Senior", "Guard/Royal Guard/Guard Knight",
    "Commander", "Soldier",    "Member"};
// The class's name from the class-name table; its number when the table has none.
std::string ClassText(std::uint8_t characterClass) {
    std::string name = GetClassNameText(characterClass);
    return name.empty() ? std::to_string(characterClass) : name;
}

// Used for the list's JoinDate column; the details box uses TimestampText instead.
std::string JoinDateText(const Timestamp& date) {
    return FormatText("%d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                      date.minute, date.second);
}

}  // namespace

CFormGuildEditorMember::CFormGuildEditorMember(ConsoleContext& console, GuildEditorHost& host)
    : OperatorPage("Members", console),
      m_host(host),
      m_manager(*this, console.texts.Msg, console.messages) {}

std::string CFormGuildEditorMember::GradeName(std::uint8_t grade) {
    // A grade past the table, such as 9, is shown as "9".
    return grade < kGradeNames.size() ? kGradeNames[grade] : std::to_string(grade);
}

std::span<const ui::ControlSpec> CFormGuildEditorMember::ControlTable() const { return kControls; }

void CFormGuildEditorMember::DoDataExchange(ui::DataExchange& dx) {
    // m_grade holds the combo index, where -1 means no grade is selected.
    dx.ComboIndex(IDC_GRADE, m_grade);
    dx.Text(IDC_EXP_RATIO, m_expRatio);
}

void CFormGuildEditorMember::ConnectHandlers() {
    On(IDC_LIST, ui::Event::ItemClick, &CFormGuildEditorMember::OnClick);
    On(IDC_LIST, ui::Event::KeyDown, &CFormGuildEditorMember::OnKey);
    On(IDC_LIST, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_LIST), notify.column);
    });
    On(IDC_APPLY, ui::Event::Clicked, &CFormGuildEditorMember::OnApply);
    On(IDC_DELETE, ui::Event::Clicked, &CFormGuildEditorMember::OnDelete);
}

void CFormGuildEditorMember::OnInitDialog() {
    Console().sortList.SetColumns(List(IDC_LIST), kColumns);
    Console().sortList.FillComboBox(Combo(IDC_GRADE), kGradeItems);
    ClearDetails();
}

void CFormGuildEditorMember::ShowMembers(const std::vector<GuildMemberRecord>* members) {
    if (!IsCreated()) return;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    // Any refresh drops the selected member and empties the details.
    ClearDetails();
    // A null vector leaves the list empty.
    if (!members) return;
    for (std::size_t n = 0; n < members->size(); ++n) {
        const GuildMemberRecord& member = (*members)[n];
        const int row =
            list.AddRow({std::to_string(n), std::to_string(member.charNo), member.charId,
                         ClassText(member.charClass), std::to_string(member.level),
                         JoinDateText(member.joinDate), GradeName(member.grade),
                         std::to_string(member.expRatio), member.loginZone});
        list.SetItemData(row, n);
    }
}

void CFormGuildEditorMember::ClearDetails() {
    m_selected = -1;
    // Resetting the last cell lets the next click on any cell show details again.
    m_lastRow = m_lastColumn = -1;
    for (int id : {IDC_CHAR_NO, IDC_CHAR_ID, IDC_CLASS, IDC_LEVEL, IDC_JOIN_DATE, IDC_LOGIN_ZONE,
                   IDC_INTRO, IDC_EXP_RATIO})
        SetItemText(id, "");
    Combo(IDC_GRADE).SetCurSel(-1);
}

const GuildMemberRecord* CFormGuildEditorMember::Selected() const {
    const auto& members = m_host.Members();
    // Yields null when no member is chosen or a reload has left fewer members than the index.
    if (m_selected < 0 || static_cast<std::size_t>(m_selected) >= members.size()) return nullptr;
    return &members[static_cast<std::size_t>(m_selected)];
}

std::uint32_t CFormGuildEditorMember::SelectedCharNo() const {
    const GuildMemberRecord* member = Selected();
    return member ? member->charNo : 0;
}

void CFormGuildEditorMember::OnClick(const ui::Notify& notify) {
    // Clicks outside a row or on the No column are ignored.
    if (notify.row < 0 || notify.column <= 0) return;
    // Clicking the same cell again does not reload the member, so a grade or ratio being edited is
    // not overwritten.
    if (notify.row == m_lastRow && notify.column == m_lastColumn) return;
    m_lastRow = notify.row;
    m_lastColumn = notify.column;
    ShowDetails(notify.row);
}

void CFormGuildEditorMember::OnKey(const ui::Notify& notify) {
    ui::ReportList& list = List(IDC_LIST);
    int row = list.GetSelectionMark();
    // Starts from the selection mark and lets sortList move the row for the pressed key; a row
    // outside the list is ignored.
    Console().sortList.GetKeyTargetRow(list, notify.key, &row);
    if (row < 0 || row >= list.GetItemCount()) return;
    ShowDetails(row);
}

// The row's No text names the member, wherever a sort has put the row.
void CFormGuildEditorMember::ShowDetails(int row) {
    const std::string number = List(IDC_LIST).GetItemText(row, 0);
    const auto& members = m_host.Members();
    // An empty No text gives -1 rather than atoi's 0; "3" gives member index 3.
    const int index = number.empty() ? -1 : std::atoi(number.c_str());
    if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return;
    m_selected = index;
    const GuildMemberRecord& member = members[static_cast<std::size_t>(index)];
    SetItemText(IDC_CHAR_NO, std::to_string(member.charNo));
    SetItemText(IDC_CHAR_ID, member.charId);
    SetItemText(IDC_CLASS, ClassText(member.charClass));
    SetItemText(IDC_LEVEL, std::to_string(member.level));
    SetItemText(IDC_JOIN_DATE, TimestampText(member.joinDate));
    SetItemText(IDC_LOGIN_ZONE, member.loginZone);
    SetItemText(IDC_INTRO, member.intro);
    // A grade outside the seven names leaves the combo unselected, so OnApply sends no grade
    // unless one is chosen.
    m_grade = member.grade < kGrades ? member.grade : -1;
    m_expRatio = member.expRatio;
    UpdateData(false);
}

void CFormGuildEditorMember::WriteMemberAction(kit::World world, OpLogRecord record,
                                               std::uint32_t charNo) {
    CGameDB* db = m_host.CharDB(world);
    if (!db) return;
    // targetNumber takes what the character lookup returns for charNo, while value holds charNo
    // itself.
    record.targetNumber =
        static_cast<std::int32_t>(db->character.p_Char_GetCharNoByNumber(*db, charNo));
    record.value = static_cast<std::int32_t>(charNo);
    Console().actions.Write(record, OpLogKind::kAll);
}

void CFormGuildEditorMember::OnApply() {
    const GuildMemberRecord* selected = Selected();
    // A ratio or grade that fails to read stops Apply before anything is written.
    if (!selected || !UpdateData(true)) return;
    const kit::World world = m_host.Guild().world;
    // A grade the World Manager takes is written here afterwards: the link must be alive.
    CGameDB* db = m_host.LiveCharDB(world);
    if (!db) return;
    // A copy is taken because LoadGuild below refills the member list that selected points into,
    // and the member is still needed afterwards.
    const GuildMemberRecord member = *selected;
    if (m_expRatio != member.expRatio) {
        // If the ratio fails to save, the method returns before any grade is sent.
        if (!db->guild.p_Guild_Member_SetExpRatio(*db, member.guildNo, member.charNo, m_expRatio)) {
            ShowLine(FormatText("FAIL - Change Guild Member %s's Exp Ratio", member.charId.c_str()),
                     1);
            return;
        }
        std::string text = FormatText("Modify Guild Member %s's Exp Ratio. %d -> %d",
                                      member.charId.c_str(), member.expRatio, m_expRatio);
        WriteMemberAction(world, m_host.ActionRecord(world, kChangeType, std::move(text)),
                          member.charNo);
    }
    // Starts true, so applying only a ratio change reports success.
    bool gradeSent = true;
    // -1, meaning no grade selected, and an unchanged grade both send nothing.
    if (m_grade >= 0 && m_grade != member.grade) {
        const auto newGrade = static_cast<std::uint8_t>(m_grade);
        std::string text = FormatText("Modify Guild Member %s's Grade. %d -> %d",
                                      member.charId.c_str(), member.grade, newGrade);
        const GuildGradeChange change{member.guildNo,
                                      member.charNo,
                                      member.grade,
                                      newGrade,
                                      member.charId,
                                      world,
                                      m_host.ActionRecord(world, kChangeType, std::move(text))};
        // Reports only whether the request left; the database is written later, in WriteGrade, if
        // the server agrees.
        gradeSent = m_manager.SendGradeChange(Console().serverInfo, change);
    }
    // The reload shows the new ratio at once; a grade change appears only after WriteGrade reloads
    // again.
    m_host.LoadGuild();
    // SUCCESS here means the ratio was written and any grade was sent, not that the server
    // accepted the grade.
    if (gradeSent)
        ShowLine(FormatText("SUCCESS - Change Guild Member %s's Data", member.charId.c_str()), 1);
    else
        ShowLine(FormatText("FAIL - Change Guild Member %s's Grade - World Manager not reached; "
                            "the grade is unchanged.",
                            member.charId.c_str()),
                 1);
}

void CFormGuildEditorMember::OnGradeResult(const GuildGradeChange& change, std::uint16_t result) {
    const char* id = change.charId.c_str();
    switch (result) {
        // Only this answer writes the grade to the database; every other answer just reports its
        // failure.
        case kGradeChanged:
            WriteGrade(change);
            return;
        case kInvalidGuild:
            ShowLine(FormatText("FAIL - Change Guild Member %s's Grade - Invalid Guild No.", id),
                     1);
            return;
        case kNotMember:
            ShowLine(FormatText("FAIL - Change Guild Member %s's Grade - Not guild member..", id),
                     1);
            return;
        case kGradeMismatch:
            ShowLine(FormatText("FAIL - Change Guild Member %s's Grade - Grade is not matched", id),
                     1);
            return;
        default:
            ShowLine(FormatText("FAIL - Change Guild Member %s's Grade - Unknown Error", id), 1);
            return;
    }
}

void CFormGuildEditorMember::WriteGrade(const GuildGradeChange& change) {
    // The manager server holds the grade now: it goes to the world of the guild it was sent for,
    // whatever world or guild the pages show by now, or whoever is logged on.
    CGameDB* db = m_host.CharDB(change.world);
    // The action record is written only when the grade is saved; a missing connection or a failed
    // save reports FAIL instead.
    if (db &&
        db->guild.p_Guild_Member_SetGrade(*db, change.guildNo, change.charNo, change.newGrade))
        WriteMemberAction(change.world, change.record, change.charNo);
    else
        ShowLine(FormatText("FAIL - Change Guild Member %s's Grade", change.charId.c_str()), 1);
    // Reloads whether or not the write succeeded, so the pages match the database.
    m_host.LoadGuild();
}

void CFormGuildEditorMember::OnDelete() {
    const GuildMemberRecord* selected = Selected();
    if (!selected) return;
    // A copy is taken because LoadGuild below refills the member list that selected points into,
    // and id is still read from it afterwards.
    const GuildMemberRecord member = *selected;
    const GuildRecord& guild = m_host.Guild().record;
    const kit::World world = m_host.Guild().world;
    CGameDB* db = m_host.CharDB(world);
    if (!db) return;
    const char* id = member.charId.c_str();
    // If leaving fails, no action record is written and the guild is not reloaded.
    if (!db->guild.p_Guild_Member_Leave(*db, member.guildNo, member.charNo)) {
        ShowLine(FormatText("FAIL - Delete Guild Member %s", id), 1);
        return;
    }
    std::string text = FormatText("Delete Guild Member %s(%u) From Guild %s(%u).", id,
                                  member.charNo, guild.name.c_str(), member.guildNo);
    WriteMemberAction(world, m_host.ActionRecord(world, kDeleteType, std::move(text)),
                      member.charNo);
    // Reloading after the action record keeps guild.name valid while the record's text is built.
    m_host.LoadGuild();
    ShowLine(FormatText("SUCCESS - Delete Guild Member %s", id), 1);
}
