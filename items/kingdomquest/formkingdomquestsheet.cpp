/*
 * Builds the tabbed sheet from an owned Set page, adding that page before the schedule page.
 */
#include "items/kingdomquest/formkingdomquestsheet.h"

CFormKingdomQuestSheet::CFormKingdomQuestSheet(std::unique_ptr<CFormKingdomQuestSet> setPage)
    : KingdomQuestPageSet(std::move(setPage)), kit::OperatorSheet("Kingdom Quest Sheet") {
    AddPage(*set);
    AddPage(schedule);
}
