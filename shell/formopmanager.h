// The operator manager tool form.
#pragma once

#include "shell/toolform.h"

class CFormOPManager : public CToolForm {
public:
    CFormOPManager() : CToolForm(18) {}
    ~CFormOPManager() override;

protected:
    void OnInitialUpdate() override;
};

// Null until a form's initial update runs, and again once that form is destroyed.
extern CFormOPManager* g_pFormOPManager;
