#include "items/item/formitemeditorsheet.h"

CFormItemEditorSheet::CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host)
    : ItemEditorPageSet(console, host), ui::PropertySheet("Item Editor Sheet") {
    AddPage(base);
    AddPage(log);
    AddPage(renew);
    AddPage(count);
}

void CFormItemEditorSheet::ActivateAll() {
    SetActivePage(renew);
    SetActivePage(count);
    SetActivePage(log);
    SetActivePage(base);
}
