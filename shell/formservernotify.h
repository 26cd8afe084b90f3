// The server notice tool form.
#pragma once

#include "shell/toolform.h"

class CFormServerNotify : public CToolForm {
public:
    CFormServerNotify() : CToolForm(4) {}
    ~CFormServerNotify() override;

protected:
    void OnInitialUpdate() override;
};

// Null before the form's initial update and after its destruction; otherwise this form.
extern CFormServerNotify* g_pFormServerNotify;
