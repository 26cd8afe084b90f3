/*
 * Publishes the form through g_pFormOPManager once initialized; its destructor clears only its own
 * entry.
 */
#include "shell/formopmanager.h"

CFormOPManager* g_pFormOPManager = nullptr;

CFormOPManager::~CFormOPManager() {
    if (g_pFormOPManager == this) g_pFormOPManager = nullptr;
}

void CFormOPManager::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormOPManager = this;
}
