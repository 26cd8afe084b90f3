/*
 * Points g_pFormServerNotifyScheduler at this form after the base initial update, and clears it at
 * destruction only while it still points here.
 */
#include "shell/formservernotifyscheduler.h"

CFormServerNotifyScheduler* g_pFormServerNotifyScheduler = nullptr;

CFormServerNotifyScheduler::~CFormServerNotifyScheduler() {
    if (g_pFormServerNotifyScheduler == this) g_pFormServerNotifyScheduler = nullptr;
}

void CFormServerNotifyScheduler::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormServerNotifyScheduler = this;
}
