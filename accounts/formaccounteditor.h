// The account editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormAccountEditor : public CToolForm {
public:
    explicit CFormAccountEditor(ConsoleContext& context) : CToolForm(context, ToolKey::kAccountEditor) {}
};
