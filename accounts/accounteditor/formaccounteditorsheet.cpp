/*
 * Builds the account editor's tabbed sheet from its seven pages and opens the pages the first load
 * needs.
 */
#include "accounts/accounteditor/formaccounteditorsheet.h"

CFormAccountEditorSheet::CFormAccountEditorSheet(ConsoleContext& console, AccountEditorHost& host)
    : AccountEditorPageSet(console, host), kit::OperatorSheet("Account Editor Sheet") {
    for (kit::OperatorPage* page : std::initializer_list<kit::OperatorPage*>{
             &base, &pay, &pcRoom, &agree, &ipBlock, &log, &auth})
        AddPage(*page);
}

void CFormAccountEditorSheet::ActivateFirstPages() {
    // Activating each page builds its window; Base comes last, so it stays the active tab.
    for (ui::Page* page : std::initializer_list<ui::Page*>{&auth, &log, &agree, &pay, &base})
        SetActivePage(*page);
}
