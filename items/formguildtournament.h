// The guild tournament tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormGuildTournament : public CToolForm {
public:
    explicit CFormGuildTournament(ConsoleContext& context)
        : CToolForm(context, ToolKey::kGuildTournament) {}
};
