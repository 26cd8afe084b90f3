#include "items/formguildtournament.h"

CFormGuildTournament* g_pFormGuildTournament = nullptr;

CFormGuildTournament::~CFormGuildTournament() {
    if (g_pFormGuildTournament == this) g_pFormGuildTournament = nullptr;
}

void CFormGuildTournament::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormGuildTournament = this;
}
