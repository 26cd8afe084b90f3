/*
 * Publishes this form as g_pFormMonitor after its initial update and clears it on destruction.
 */
#include "shell/formmonitor.h"

CFormMonitor* g_pFormMonitor = nullptr;

CFormMonitor::~CFormMonitor() {
    if (g_pFormMonitor == this) g_pFormMonitor = nullptr;
}

void CFormMonitor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormMonitor = this;
}
