/*
 * Fills the ranking page's single report list with one row per academy, and sorts it by a clicked
 * column through the console's shared sort helper. ShowRanking clears the list before adding rows,
 * so each call replaces what was shown, and the rows keep the order of the vector given.
 */
#include "items/academy/guildacademyeditorlist.h"

#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = GuildAcademyEditorList;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_RANKING, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,50;Guild Name,160;Money,100;Point,100;Ranking,50;nGraduateCount,70"},
};

}  // namespace

GuildAcademyEditorList::GuildAcademyEditorList(ConsoleContext& console)
    : OperatorPage("Ranking", console) {}

std::span<const ui::ControlSpec> GuildAcademyEditorList::ControlTable() const { return kControls; }

// The guild names sort as text regardless of case, the figures by their value.
void GuildAcademyEditorList::ConnectHandlers() {
    On(IDC_RANKING, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_RANKING), notify.column);
    });
}

void GuildAcademyEditorList::ShowRanking(const std::vector<GuildAcademyRecord>& academies,
                                         const std::map<std::int32_t, std::string>& guildNames) {
    ui::ReportList& rows = List(IDC_RANKING);
    rows.DeleteAllItems();
    for (const GuildAcademyRecord& a : academies) {
        const auto name = guildNames.find(a.guildNo);
        // A guild number missing from the map shows "Not Find Guild Name" in place of a name, and
        // its figures are still shown. An empty map gives every row that text.
        rows.AddRow({std::to_string(a.guildNo),
                     name != guildNames.end() ? name->second : "Not Find Guild Name",
                     std::to_string(a.money), std::to_string(a.point), std::to_string(a.rank),
                     std::to_string(a.graduates)});
    }
}
