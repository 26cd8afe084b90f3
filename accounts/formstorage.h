// The storage viewer tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormStorage : public CToolForm {
public:
    CFormStorage() : CToolForm(10) {}
    ~CFormStorage() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormStorage* g_pFormStorage;
