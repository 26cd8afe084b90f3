/*
 * Keeps g_pFormExpDropEvent set to this form from its initial update until its own destruction.
 */
#include "shell/formexpdropevent.h"

CFormExpDropEvent* g_pFormExpDropEvent = nullptr;

CFormExpDropEvent::~CFormExpDropEvent() {
    if (g_pFormExpDropEvent == this) g_pFormExpDropEvent = nullptr;
}

void CFormExpDropEvent::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormExpDropEvent = this;
}
