/*
 * Builds the guild editor's sheet and adds its five pages as tabs: base, members, list, log,
 * items.
 */
#include "items/guild/formguildeditorsheet.h"

CFormGuildEditorSheet::CFormGuildEditorSheet(ConsoleContext& console, GuildEditorHost& host)
    : GuildEditorPageSet(console, host), kit::OperatorSheet("Guild Editor Sheet") {
    AddPage(base);
    AddPage(member);
    AddPage(list);
    AddPage(log);
    AddPage(item);
}
