// The item editor's tabbed sheet: the item's options, its log, the charged item renewal and the
// holder count.
#pragma once

#include "items/item/formitemeditorbase.h"
#include "items/item/formitemeditorcount.h"
#include "items/item/formitemeditorlog.h"
#include "items/item/formitemeditorrenew.h"
#include "shell/kit/operatorsheet.h"

// The pages, built before the sheet and destroyed after it.
struct ItemEditorPageSet {
    ItemEditorPageSet(ConsoleContext& console, ItemEditorHost& host)
        : base(console, host), log(console, host), renew(console, host), count(console, host) {}

    CFormItemEditorBase base;
    CFormItemEditorLog log;
    CFormItemEditorRenew renew;
    CFormItemEditorCount count;
};

class CFormItemEditorSheet : public ItemEditorPageSet, public kit::OperatorSheet {
public:
    CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host);
};
