#include "accounts/chareditor/formchareditorsheet.h"

CFormCharEditorSheet::CFormCharEditorSheet(ConsoleContext& console, CharEditorHost& host,
                                           SkillPageFactory makeSkill)
    : CharEditorPageSet(console, host, makeSkill), ui::PropertySheet("Character Editor Sheet") {
    for (ui::Page* page : std::initializer_list<ui::Page*>{
             &base, &item, &skill, &quest, &state, &arena, &emblem, &friends, &house, &masterPupils,
             &title, &create, &log, &misc, &chargedBuff, &holyPromise, &wedding})
        AddPage(*page);
}

void CFormCharEditorSheet::ActivateAll() {
    for (ui::Page* page : std::initializer_list<ui::Page*>{
             &wedding, &holyPromise, &chargedBuff, &misc, &log, &title, &create, &state,
             &masterPupils, &house, &friends, &emblem, &arena, &quest, &item, &skill, &base})
        SetActivePage(*page);
}
