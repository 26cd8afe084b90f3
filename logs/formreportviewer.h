// The report and prison viewer tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormReportViewer : public CToolForm {
public:
    explicit CFormReportViewer(ConsoleContext& context) : CToolForm(context, ToolKey::kReportViewer) {}
};
