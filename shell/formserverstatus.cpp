/*
 * Keeps g_pFormServerStatus set to this form from initial update until its destruction.
 */
#include "shell/formserverstatus.h"

CFormServerStatus* g_pFormServerStatus = nullptr;

CFormServerStatus::~CFormServerStatus() {
    if (g_pFormServerStatus == this) g_pFormServerStatus = nullptr;
}

void CFormServerStatus::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormServerStatus = this;
}
