// The item editor's tabbed sheet.
#pragma once

#include "items/formitemeditorbase.h"
#include "platform/ui/propertysheet.h"

// The pages, built before the sheet and destroyed after it.
struct ItemEditorPageSet {
    ItemEditorPageSet(ConsoleContext& console, ItemEditorHost& host) : base(console, host) {}

    CFormItemEditorBase base;
};

class CFormItemEditorSheet : public ItemEditorPageSet, public ui::PropertySheet {
public:
    CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host);

    // Builds every page's window and leaves the base page on view.
    void ActivateAll();
};
