// The character editor's tabbed sheet with its seventeen pages.
#pragma once

#include "accounts/chareditor/chareditorpages.h"
#include "accounts/chareditor/formchareditorbase.h"
#include "accounts/chareditor/formchareditorchargedbuff.h"
#include "accounts/chareditor/formchareditorcreate.h"
#include "accounts/chareditor/formchareditorfriend.h"
#include "accounts/chareditor/formchareditorholypromise.h"
#include "accounts/chareditor/formchareditoritem.h"
#include "accounts/chareditor/formchareditorlog.h"
#include "accounts/chareditor/formchareditormisc.h"
#include "accounts/chareditor/formchareditormp.h"
#include "accounts/chareditor/formchareditorquest.h"
#include "accounts/chareditor/formchareditorskill.h"
#include "accounts/chareditor/formchareditorstate.h"
#include "accounts/chareditor/formchareditortitle.h"
#include "accounts/chareditor/formchareditorwedding.h"
#include "accounts/chareditor/skillpagefactory.h"
#include "shell/kit/operatorsheet.h"

// The pages, built in this order and destroyed in the reverse; a base of the sheet, so that
// they outlive the sheet's own end.
struct CharEditorPageSet {
    CharEditorPageSet(ConsoleContext& console, CharEditorHost& host, SkillPageFactory makeSkill)
        : base(console, host), ownedSkill(makeSkill(console, host)), skill(*ownedSkill),
          item(console, host), quest(console, host),
          friends(console, host), masterPupils(console, host), state(console, host),
          create(console, host), title(console, host), log(console, host), misc(console, host),
          chargedBuff(console, host), holyPromise(console, host), wedding(console, host) {}

    CFormCharEditorBase base;
    // The skill page of the program's edition.
    std::unique_ptr<CFormCharEditorSkill> ownedSkill;
    CFormCharEditorSkill& skill;
    CFormCharEditorItem item;
    CFormCharEditorQuest quest;
    CFormCharEditorArena arena;
    CFormCharEditorEmblem emblem;
    CFormCharEditorFriend friends;
    CFormCharEditorHouse house;
    CFormCharEditorMP masterPupils;
    CFormCharEditorState state;
    CFormCharEditorCreate create;
    CFormCharEditorTitle title;
    CFormCharEditorLog log;
    CFormCharEditorMisc misc;
    CFormCharEditorChargedBuff chargedBuff;
    CFormCharEditorHolyPromise holyPromise;
    CFormCharEditorWedding wedding;
};

class CFormCharEditorSheet : public CharEditorPageSet, public kit::OperatorSheet {
public:
    // Adds the pages as tabs, Base first; every page but the three that show only their name
    // follows the operator's level.
    CFormCharEditorSheet(ConsoleContext& console, CharEditorHost& host, SkillPageFactory makeSkill);

    // Builds every page's window, in the reverse of the pages' construction order, and leaves
    // the Base tab active, so that every page exists before the first load.
    void ActivateAll();
};
