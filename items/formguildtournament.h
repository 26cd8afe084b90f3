// The guild tournament tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormGuildTournament : public CToolForm {
public:
    CFormGuildTournament() : CToolForm(19) {}
    ~CFormGuildTournament() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormGuildTournament* g_pFormGuildTournament;
