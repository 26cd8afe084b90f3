/*
 * Hands a log the page's shared list and sheet, replacing whatever another log had put there.
 */
#include "logs/misclog/misclogitem.h"

#include "platform/ui/propertysheet.h"
#include "platform/ui/reportlist.h"

bool MiscLogItem::AttachList(ui::ReportList* list) {
    if (!list) return false;
    // The rows and columns of the log that had the list before are removed first, and this log
    // then sets its own.
    list->DeleteAllItems();
    list->DeleteAllColumns();
    m_list = list;
    SetListColumns();
    return true;
}

bool MiscLogItem::ShowParameterPage(ui::PropertySheet* sheet) {
    if (!sheet) return false;
    while (sheet->GetPageCount() > 0) sheet->RemovePage(0);
    ui::Page& page = ParameterPage();
    sheet->AddPage(page);
    sheet->SetActivePage(page);
    return true;
}
