/*
 * Builds the item editor sheet around its single base page, which ActivateAll puts on view.
 */
#include "items/formitemeditorsheet.h"

CFormItemEditorSheet::CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host)
    : ItemEditorPageSet(console, host), ui::PropertySheet("Item Editor Sheet") {
    AddPage(base);
}

void CFormItemEditorSheet::ActivateAll() { SetActivePage(base); }
