// The kingdom-quest editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormKingdomQuest : public CToolForm {
public:
    explicit CFormKingdomQuest(ConsoleContext& context)
        : CToolForm(context, ToolKey::kKingdomQuest) {}
};
