#include "items/formguildeditor.h"

CFormGuildEditor* g_pFormGuildEditor = nullptr;

CFormGuildEditor::~CFormGuildEditor() {
    if (g_pFormGuildEditor == this) g_pFormGuildEditor = nullptr;
}

void CFormGuildEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormGuildEditor = this;
}
