/*
 * Builds the character editor's sheet by adding every page of its page set as a tab, Base first.
 * ActivateAll can then visit every page once so that each page's window is built, ending on Base.
 */
#include "accounts/chareditor/formchareditorsheet.h"

CFormCharEditorSheet::CFormCharEditorSheet(ConsoleContext& console, CharEditorHost& host,
                                           SkillPageFactory makeSkill)
    : CharEditorPageSet(console, host, makeSkill), kit::OperatorSheet("Character Editor Sheet") {
    AddPage(base);
    AddPage(item);
    AddPage(skill);
    AddPage(quest);
    AddPage(state);
    AddPage(arena);
    AddPage(emblem);
    AddPage(friends);
    AddPage(house);
    // Tabs follow the order of the AddPage calls rather than the members' order, so House comes
    // before Masters/Pupils here.
    for (kit::OperatorPage* page : std::initializer_list<kit::OperatorPage*>{
             &masterPupils, &title, &create, &log, &misc, &chargedBuff, &holyPromise, &wedding})
        AddPage(*page);
}

void CFormCharEditorSheet::ActivateAll() {
    for (ui::Page* page : std::initializer_list<ui::Page*>{
             &wedding, &holyPromise, &chargedBuff, &misc, &log, &title, &create, &state,
             &masterPupils, &house, &friends, &emblem, &arena, &quest, &item, &skill, &base})
        SetActivePage(*page);
}
