// The guild editor's tabbed sheet: base data, members, the world's guild list, the guild's log
// and its storage items.
#pragma once

#include "items/guild/formguildeditorbase.h"
#include "items/guild/formguildeditoritem.h"
#include "items/guild/formguildeditorlist.h"
#include "items/guild/formguildeditorlog.h"
#include "items/guild/formguildeditormember.h"
#include "shell/kit/operatorsheet.h"

// The pages, built before the sheet and destroyed after it.
struct GuildEditorPageSet {
    GuildEditorPageSet(ConsoleContext& console, GuildEditorHost& host)
        : base(console, host), member(console, host), log(console, host), item(console, host) {}

    CFormGuildEditorBase base;
    CFormGuildEditorMember member;
    CFormGuildEditorList list;
    CFormGuildEditorLog log;
    CFormGuildEditorItem item;
};

class CFormGuildEditorSheet : public GuildEditorPageSet, public kit::OperatorSheet {
public:
    CFormGuildEditorSheet(ConsoleContext& console, GuildEditorHost& host);
};
