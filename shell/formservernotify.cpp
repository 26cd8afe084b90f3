/*
 * Sets g_pFormServerNotify after the base initial update and clears it when this form goes.
 */
#include "shell/formservernotify.h"

CFormServerNotify* g_pFormServerNotify = nullptr;

CFormServerNotify::~CFormServerNotify() {
    if (g_pFormServerNotify == this) g_pFormServerNotify = nullptr;
}

void CFormServerNotify::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormServerNotify = this;
}
