// The server status tool form: the installation's servers and their services.
#pragma once

#include "shell/toolform.h"

class CFormServerStatus : public CToolForm {
public:
    CFormServerStatus() : CToolForm(2) {}
    ~CFormServerStatus() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormServerStatus* g_pFormServerStatus;
