// The event editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormEventEditor : public CToolForm {
public:
    CFormEventEditor() : CToolForm(14) {}
    ~CFormEventEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormEventEditor* g_pFormEventEditor;
