/*
 * Fills the member page's two report lists, members and graduates, from the records given, and
 * sorts either list by a clicked column through the console's shared sort helper. ShowMembers
 * clears both lists before refilling them, so each call replaces the whole page, and an empty
 * vector leaves its list empty. Class and date texts come from the academy text helpers.
 */
#include "items/academy/guildacademyeditormember.h"

#include "items/academy/guildacademytexts.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = GuildAcademyEditorMember;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_MEMBERS, ui::Kind::ReportList, "Member", ui::Flag::Wide,
     "CharNo, 50, 1;CharID, 80, 0;Class, 60, 0;Level, 50, 1;LoginDate, 140, 0;LoginZone, 80, "
     "0;JoinLevel, 80, 0;"},
    {Page::IDC_GRADUATES, ui::Kind::ReportList, "Graduate Member",
     ui::Flag::Wide | ui::Flag::NewRow,
     "CharID, 80, 0;Class, 60, 0;GraduateLevel, 50, 1;GraduateDate, 140, 0;JoinLevel, 80, "
     "0;JoinDate, 140, 0;"},
};

}  // namespace

GuildAcademyEditorMember::GuildAcademyEditorMember(ConsoleContext& console)
    : OperatorPage("Member", console) {}

std::span<const ui::ControlSpec> GuildAcademyEditorMember::ControlTable() const {
    return kControls;
}

void GuildAcademyEditorMember::ConnectHandlers() {
    // Each list gets its own handler. The id is captured by value, so each lambda sorts the list
    // whose column was clicked and not the last id of the loop.
    for (int id : {IDC_MEMBERS, IDC_GRADUATES})
        On(id, ui::Event::ColumnClick, [this, id](const ui::Notify& notify) {
            Console().sortList.SortColumn(List(id), notify.column);
        });
}

void GuildAcademyEditorMember::ShowMembers(
    const std::vector<GuildAcademyMemberRecord>& members,
    const std::vector<GuildAcademyGraduateRecord>& graduates) {
    ui::ReportList& memberList = List(IDC_MEMBERS);
    memberList.DeleteAllItems();
    // Member rows begin with the character number and also carry level, login date and zone.
    // Graduate rows below have no character number column.
    for (const GuildAcademyMemberRecord& m : members)
        memberList.AddRow({std::to_string(m.charNo), m.charId, AcademyClassName(m.charClass),
                           std::to_string(m.level), AcademyDateText(m.loginDate), m.loginZone,
                           std::to_string(m.joinLevel)});
    ui::ReportList& graduateList = List(IDC_GRADUATES);
    graduateList.DeleteAllItems();
    for (const GuildAcademyGraduateRecord& g : graduates)
        graduateList.AddRow({g.charId, AcademyClassName(g.charClass),
                             std::to_string(g.graduateLevel), AcademyDateText(g.graduateDate),
                             std::to_string(g.joinLevel), AcademyDateText(g.joinDate)});
}
