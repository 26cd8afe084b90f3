// The experience and drop event tool form.
#pragma once

#include "shell/toolform.h"

class CFormExpDropEvent : public CToolForm {
public:
    CFormExpDropEvent() : CToolForm(6) {}
    ~CFormExpDropEvent() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormExpDropEvent* g_pFormExpDropEvent;
