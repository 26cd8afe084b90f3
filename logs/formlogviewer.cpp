#include "logs/formlogviewer.h"

CFormLogViewer* g_pFormLogViewer = nullptr;

CFormLogViewer::~CFormLogViewer() {
    if (g_pFormLogViewer == this) g_pFormLogViewer = nullptr;
}

void CFormLogViewer::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormLogViewer = this;
}
