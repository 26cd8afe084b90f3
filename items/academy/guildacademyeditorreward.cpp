/*
 * Fills the reward page's one report list with a row per reward, the item id and option type
 * turned into text by the academy helpers. It sorts the list by a clicked column through the
 * console's shared sort helper.
 */
#include "items/academy/guildacademyeditorreward.h"

#include "items/academy/guildacademytexts.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = GuildAcademyEditorReward;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_REWARDS, ui::Kind::ReportList, "", ui::Flag::Wide,
     "Level, 50, 1;ItemID, 50, 1;OptionType, 80, 0;OptionData, 80, 0;"},
};

}  // namespace

GuildAcademyEditorReward::GuildAcademyEditorReward(ConsoleContext& console)
    : OperatorPage("Reward", console) {}

std::span<const ui::ControlSpec> GuildAcademyEditorReward::ControlTable() const {
    return kControls;
}

void GuildAcademyEditorReward::ConnectHandlers() {
    On(IDC_REWARDS, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_REWARDS), notify.column);
    });
}

void GuildAcademyEditorReward::ShowRewards(const std::vector<GuildAcademyRewardRecord>& rewards) {
    ui::ReportList& rows = List(IDC_REWARDS);
    // Clearing first makes each call replace the rewards shown, and ForgetOperatorWork passes an
    // empty vector to leave the list empty.
    rows.DeleteAllItems();
    for (const GuildAcademyRewardRecord& r : rewards)
        rows.AddRow({std::to_string(r.level), AcademyItemName(r.itemId),
                     AcademyOptionTypeText(r.optionType), std::to_string(r.optionData)});
}
