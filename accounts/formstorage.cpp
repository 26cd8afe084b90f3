#include "accounts/formstorage.h"

CFormStorage* g_pFormStorage = nullptr;

CFormStorage::~CFormStorage() {
    if (g_pFormStorage == this) g_pFormStorage = nullptr;
}

void CFormStorage::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormStorage = this;
}
