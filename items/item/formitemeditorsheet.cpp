/*
 * Adds the four pages, already built by ItemEditorPageSet, as tabs in this order.
 */
#include "items/item/formitemeditorsheet.h"

CFormItemEditorSheet::CFormItemEditorSheet(ConsoleContext& console, ItemEditorHost& host)
    : ItemEditorPageSet(console, host), kit::OperatorSheet("Item Editor Sheet") {
    AddPage(base);
    AddPage(log);
    AddPage(renew);
    AddPage(count);
}
