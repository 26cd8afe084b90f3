// The report and prison viewer tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormReportViewer : public CToolForm {
public:
    CFormReportViewer() : CToolForm(16) {}
    ~CFormReportViewer() override;

protected:
    void OnInitialUpdate() override;
};

extern CFormReportViewer* g_pFormReportViewer;
