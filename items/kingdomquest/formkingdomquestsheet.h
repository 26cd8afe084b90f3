// The kingdom-quest editor's tabbed sheet.
#pragma once

#include "items/kingdomquest/formkingdomquestschedule.h"
#include "items/kingdomquest/formkingdomquestset.h"
#include "platform/ui/propertysheet.h"

// The pages, built before the sheet and destroyed after it.
struct KingdomQuestPageSet {
    KingdomQuestPageSet(ConsoleContext& console, CFormKingdomQuestSet::Host& host)
        : set(console, host) {}

    CFormKingdomQuestSet set;
    CFormKingdomQuestSchedule schedule;
};

class CFormKingdomQuestSheet : public KingdomQuestPageSet, public ui::PropertySheet {
public:
    CFormKingdomQuestSheet(ConsoleContext& console, CFormKingdomQuestSet::Host& host);

    // Builds both pages' windows and leaves "Set" on view.
    void ActivateAll();
};
