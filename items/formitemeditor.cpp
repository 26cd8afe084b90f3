#include "items/formitemeditor.h"

CFormItemEditor* g_pFormItemEditor = nullptr;

CFormItemEditor::~CFormItemEditor() {
    if (g_pFormItemEditor == this) g_pFormItemEditor = nullptr;
}

void CFormItemEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormItemEditor = this;
}
