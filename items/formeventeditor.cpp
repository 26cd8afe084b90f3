#include "items/formeventeditor.h"

CFormEventEditor* g_pFormEventEditor = nullptr;

CFormEventEditor::~CFormEventEditor() {
    if (g_pFormEventEditor == this) g_pFormEventEditor = nullptr;
}

void CFormEventEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormEventEditor = this;
}
