// The character editor tool form.
#pragma once

#include "shell/toolform.h"

class CFormCharEditor : public CToolForm {
public:
    CFormCharEditor() : CToolForm(8) {}
    ~CFormCharEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormCharEditor* g_pFormCharEditor;
