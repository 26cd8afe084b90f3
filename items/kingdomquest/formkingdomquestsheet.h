// The kingdom-quest editor's tabbed sheet.
#pragma once

#include <memory>

#include "items/kingdomquest/formkingdomquestschedule.h"
#include "items/kingdomquest/formkingdomquestset.h"
#include "shell/kit/operatorsheet.h"

// The pages, built before the sheet and destroyed after it.
struct KingdomQuestPageSet {
    explicit KingdomQuestPageSet(std::unique_ptr<CFormKingdomQuestSet> setPage)
        : set(std::move(setPage)) {}

    std::unique_ptr<CFormKingdomQuestSet> set;
    CFormKingdomQuestSchedule schedule;
};

class CFormKingdomQuestSheet : public KingdomQuestPageSet, public kit::OperatorSheet {
public:
    explicit CFormKingdomQuestSheet(std::unique_ptr<CFormKingdomQuestSet> setPage);
};
