#include "accounts/formchareditor.h"

CFormCharEditor* g_pFormCharEditor = nullptr;

CFormCharEditor::~CFormCharEditor() {
    if (g_pFormCharEditor == this) g_pFormCharEditor = nullptr;
}

void CFormCharEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormCharEditor = this;
}
