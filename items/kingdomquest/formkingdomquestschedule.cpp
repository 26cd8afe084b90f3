/*
 * Declares the controls of the schedule page: a refresh button, then on a new row a wide report
 * list whose column spec gives its seven headers, the first 30 wide.
 */
#include "items/kingdomquest/formkingdomquestschedule.h"

namespace {

using Page = CFormKingdomQuestSchedule;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_REFRESH, ui::Kind::Button, "Refresh"},
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide | ui::Flag::NewRow,
     "No.,30;ID;Name;Status;Join Num;Start Time;Remain Time"},
};

}  // namespace

std::span<const ui::ControlSpec> CFormKingdomQuestSchedule::ControlTable() const {
    return kControls;
}
