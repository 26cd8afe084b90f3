// The notice scheduler tool form.
#pragma once

#include "shell/toolform.h"

class CFormServerNotifyScheduler : public CToolForm {
public:
    CFormServerNotifyScheduler() : CToolForm(5) {}
    ~CFormServerNotifyScheduler() override;

protected:
    void OnInitialUpdate() override;
};

// Null until the form's initial update has run, and null again once that form is destroyed.
extern CFormServerNotifyScheduler* g_pFormServerNotifyScheduler;
