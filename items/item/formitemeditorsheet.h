// The item editor's tabbed sheet.
#pragma once

#include "items/item/formitemeditorbase.h"
#include "items/item/formitemeditorcount.h"
#include "items/item/formitemeditorlog.h"
#include "items/item/formitemeditorrenew.h"
#include "platform/ui/propertysheet.h"

// The pages, built before the sheet and destroyed after it.
struct ItemEditorPageSet {
    ItemEditorPageSet(ConsoleContext& console, ItemEditorHost& host)
        : base(console, host), log(console, host), renew(console, host), count(console, host) {}

    CFormItemEditorBase base;
    CFormItemEditorLog log;
    CFormItemEditorRenew renew;
    CFormItemEditorCount count;
};

class CFormItemEditorSheet : public ItemEditorPageSet, public ui::PropertySheet {
public:
    CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host);

    // Builds every page's window and leaves the base page on view.
    void ActivateAll();
};
