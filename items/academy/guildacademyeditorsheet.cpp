/*
 * Adds the four pages that GuildAcademyPageSet builds to the sheet in tab order: base, member,
 * ranking, reward.
 */
#include "items/academy/guildacademyeditorsheet.h"

CGuildAcademyEditorSheet::CGuildAcademyEditorSheet(ConsoleContext& console,
                                                   GuildAcademyEditorBase::Host& host)
    : GuildAcademyPageSet(console, host), kit::OperatorSheet("Guild Academy Editor Sheet") {
    AddPage(base);
    AddPage(member);
    AddPage(ranking);
    AddPage(reward);
}
