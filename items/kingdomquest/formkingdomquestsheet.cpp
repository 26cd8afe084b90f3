#include "items/kingdomquest/formkingdomquestsheet.h"

CFormKingdomQuestSheet::CFormKingdomQuestSheet(ConsoleContext& console,
                                               CFormKingdomQuestSet::Host& host)
    : KingdomQuestPageSet(console, host), ui::PropertySheet("Kingdom Quest Sheet") {
    AddPage(set);
    AddPage(schedule);
}

void CFormKingdomQuestSheet::ActivateAll() {
    SetActivePage(schedule);
    SetActivePage(set);
}
