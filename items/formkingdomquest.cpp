#include "items/formkingdomquest.h"

CFormKingdomQuest* g_pFormKingdomQuest = nullptr;

CFormKingdomQuest::~CFormKingdomQuest() {
    if (g_pFormKingdomQuest == this) g_pFormKingdomQuest = nullptr;
}

void CFormKingdomQuest::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormKingdomQuest = this;
}
