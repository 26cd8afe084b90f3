// The event editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormEventEditor : public CToolForm {
public:
    explicit CFormEventEditor(ConsoleContext& context)
        : CToolForm(context, ToolKey::kEventEditor) {}
};
