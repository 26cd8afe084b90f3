#include "items/academy/guildacademyeditorsheet.h"

CGuildAcademyEditorSheet::CGuildAcademyEditorSheet(ConsoleContext& console,
                                                   GuildAcademyEditorBase::Host& host)
    : GuildAcademyPageSet(console, host), ui::PropertySheet("Guild Academy Editor Sheet") {
    AddPage(base);
    AddPage(member);
    AddPage(ranking);
    AddPage(reward);
}

void CGuildAcademyEditorSheet::ActivateAll() {
    for (ui::Page* page : {static_cast<ui::Page*>(&ranking), static_cast<ui::Page*>(&member),
                           static_cast<ui::Page*>(&reward), static_cast<ui::Page*>(&base)})
        SetActivePage(*page);
}
