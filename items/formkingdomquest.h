// The kingdom-quest editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormKingdomQuest : public CToolForm {
public:
    CFormKingdomQuest() : CToolForm(13) {}
    ~CFormKingdomQuest() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormKingdomQuest* g_pFormKingdomQuest;
