#include "accounts/formaccounteditor.h"

CFormAccountEditor* g_pFormAccountEditor = nullptr;

CFormAccountEditor::~CFormAccountEditor() {
    if (g_pFormAccountEditor == this) g_pFormAccountEditor = nullptr;
}

void CFormAccountEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormAccountEditor = this;
}
