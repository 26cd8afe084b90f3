#include "accounts/accounteditor/formaccounteditorsheet.h"

CFormAccountEditorSheet::CFormAccountEditorSheet(ConsoleContext& console, AccountEditorHost& host)
    : AccountEditorPageSet(console, host), ui::PropertySheet("Account Editor Sheet") {
    for (ui::Page* page :
         std::initializer_list<ui::Page*>{&base, &pay, &pcRoom, &agree, &ipBlock, &log, &auth})
        AddPage(*page);
}

void CFormAccountEditorSheet::ActivateFirstPages() {
    for (ui::Page* page : std::initializer_list<ui::Page*>{&auth, &log, &agree, &pay, &base})
        SetActivePage(*page);
}
