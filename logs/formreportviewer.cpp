#include "logs/formreportviewer.h"

CFormReportViewer* g_pFormReportViewer = nullptr;

CFormReportViewer::~CFormReportViewer() {
    if (g_pFormReportViewer == this) g_pFormReportViewer = nullptr;
}

void CFormReportViewer::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormReportViewer = this;
}
