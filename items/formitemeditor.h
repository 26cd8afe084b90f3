// The item editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormItemEditor : public CToolForm {
public:
    explicit CFormItemEditor(ConsoleContext& context) : CToolForm(context, ToolKey::kItemEditor) {}
};
