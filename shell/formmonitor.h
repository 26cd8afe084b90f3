// The server monitor tool form.
#pragma once

#include "shell/toolform.h"

class CFormMonitor : public CToolForm {
public:
    CFormMonitor() : CToolForm(3) {}
    ~CFormMonitor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormMonitor* g_pFormMonitor;
