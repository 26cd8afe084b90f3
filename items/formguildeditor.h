// The guild editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormGuildEditor : public CToolForm {
public:
    explicit CFormGuildEditor(ConsoleContext& context)
        : CToolForm(context, ToolKey::kGuildEditor) {}
};
