#include "items/kingdomquest/formkingdomquestsheet.h"

CFormKingdomQuestSheet::CFormKingdomQuestSheet(ConsoleContext& console,
                                               CFormKingdomQuestSet::Host& host)
    : KingdomQuestPageSet(console, host), kit::OperatorSheet("Kingdom Quest Sheet") {
    AddPage(set);
    AddPage(schedule);
}
