// The character editor's tabbed sheet with its seventeen pages.
#pragma once

#include "accounts/chareditor/chareditorpages.h"
#include "accounts/chareditor/formchareditorbase.h"
#include "platform/ui/propertysheet.h"

class CFormCharEditorSheet : public ui::PropertySheet {
public:
    // Builds the pages and adds them as tabs, Base first.
    CFormCharEditorSheet();

    // Builds every page's window, in the reverse of the members' order, and leaves the Base
    // tab active, so that every page exists before the first load.
    void ActivateAll();

    // Members are built in this order and destroyed in the reverse.
    CFormCharEditorBase base;
    CFormCharEditorSkill skill;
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
