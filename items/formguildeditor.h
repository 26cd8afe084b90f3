// The guild editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormGuildEditor : public CToolForm {
public:
    CFormGuildEditor() : CToolForm(11) {}
    ~CFormGuildEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormGuildEditor* g_pFormGuildEditor;
