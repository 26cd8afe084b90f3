// The guild academy editor tool form.
#pragma once

#include "shell/kit/toolform.h"

class GuildAcademyEditor : public CToolForm {
public:
    GuildAcademyEditor() : CToolForm(12) {}
    ~GuildAcademyEditor() override;

protected:
    void OnInitialUpdate() override;
};

extern GuildAcademyEditor* g_pGuildAcademyEditor;
