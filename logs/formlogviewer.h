// The log viewer tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormLogViewer : public CToolForm {
public:
    explicit CFormLogViewer(ConsoleContext& context) : CToolForm(context, ToolKey::kLogViewer) {}
};
