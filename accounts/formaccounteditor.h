// The account editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormAccountEditor : public CToolForm {
public:
    CFormAccountEditor() : CToolForm(7) {}
    ~CFormAccountEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormAccountEditor* g_pFormAccountEditor;
