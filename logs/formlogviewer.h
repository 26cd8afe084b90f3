// The log viewer tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormLogViewer : public CToolForm {
public:
    CFormLogViewer() : CToolForm(15) {}
    ~CFormLogViewer() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormLogViewer* g_pFormLogViewer;
