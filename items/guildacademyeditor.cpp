#include "items/guildacademyeditor.h"

GuildAcademyEditor* g_pGuildAcademyEditor = nullptr;

GuildAcademyEditor::~GuildAcademyEditor() {
    if (g_pGuildAcademyEditor == this) g_pGuildAcademyEditor = nullptr;
}

void GuildAcademyEditor::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pGuildAcademyEditor = this;
}
