// The guild academy editor tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class GuildAcademyEditor : public CToolForm {
public:
    explicit GuildAcademyEditor(ConsoleContext& context)
        : CToolForm(context, ToolKey::kGuildAcademy) {}
};
