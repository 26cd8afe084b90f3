// The guild academy editor's tabbed sheet.
#pragma once

#include "items/academy/guildacademyeditorbase.h"
#include "items/academy/guildacademyeditorlist.h"
#include "items/academy/guildacademyeditormember.h"
#include "items/academy/guildacademyeditorreward.h"
#include "shell/kit/operatorsheet.h"

// The pages, built before the sheet and destroyed after it.
struct GuildAcademyPageSet {
    GuildAcademyPageSet(ConsoleContext& console, GuildAcademyEditorBase::Host& host)
        : base(console, host), member(console), ranking(console), reward(console) {}

    GuildAcademyEditorBase base;
    GuildAcademyEditorMember member;
    GuildAcademyEditorList ranking;
    GuildAcademyEditorReward reward;
};

class CGuildAcademyEditorSheet : public GuildAcademyPageSet, public kit::OperatorSheet {
public:
    CGuildAcademyEditorSheet(ConsoleContext& console, GuildAcademyEditorBase::Host& host);
};
