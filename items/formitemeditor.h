// The item editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormItemEditor : public CToolForm {
public:
    CFormItemEditor() : CToolForm(9) {}
    ~CFormItemEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormItemEditor* g_pFormItemEditor;
