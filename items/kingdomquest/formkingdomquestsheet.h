// The kingdom-quest editor's tabbed sheet.
#pragma once

#include "items/kingdomquest/formkingdomquestschedule.h"
#include "items/kingdomquest/formkingdomquestset.h"
#include "shell/kit/operatorsheet.h"

// The pages, built before the sheet and destroyed after it.
struct KingdomQuestPageSet {
    KingdomQuestPageSet(ConsoleContext& console, CFormKingdomQuestSet::Host& host)
        : set(console, host) {}

    CFormKingdomQuestSet set;
    CFormKingdomQuestSchedule schedule;
};

class CFormKingdomQuestSheet : public KingdomQuestPageSet, public kit::OperatorSheet {
public:
    CFormKingdomQuestSheet(ConsoleContext& console, CFormKingdomQuestSet::Host& host);
};
