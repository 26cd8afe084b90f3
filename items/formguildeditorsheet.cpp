/*
 * Gathers the five guild editor pages into one property sheet in tab order; ActivateAll visits
 * each page from last to first, ending on the first, and only three pages take the operator level.
 */
#include "items/formguildeditorsheet.h"

CFormGuildEditorSheet::CFormGuildEditorSheet(ConsoleContext& console, GuildEditorHost& host)
    : GuildEditorPageSet(console, host), ui::PropertySheet("Guild Editor Sheet") {
    AddPage(base);
    AddPage(member);
    AddPage(list);
    AddPage(log);
    AddPage(item);
}

void CFormGuildEditorSheet::ActivateAll() {
    for (int index = GetPageCount() - 1; index >= 0; --index) SetActivePage(index);
}

void CFormGuildEditorSheet::ApplyOperatorLevel(std::uint8_t level) {
    base.ApplyOperatorLevel(level);
    member.ApplyOperatorLevel(level);
    item.ApplyOperatorLevel(level);
}
