#include "logs/misclog/misclogitem.h"

#include "foundation/db/dbobject.h"
#include "foundation/msglist.h"
#include "platform/ui/propertysheet.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/worldconnector.h"

void MiscLogItem::SetWorld(kit::World world) {
    m_reconnect = true;
    m_world = world;
}

bool MiscLogItem::AttachList(ui::ReportList* list) {
    if (!list) return false;
    list->DeleteAllItems();
    list->DeleteAllColumns();
    m_list = list;
    SetListColumns();
    return true;
}

bool MiscLogItem::ShowParameterPage(ui::PropertySheet* sheet) {
    if (!sheet) return false;
    while (sheet->GetPageCount() > 0) sheet->RemovePage(0);
    ui::Page& page = ParameterPage();
    sheet->AddPage(page);
    sheet->SetActivePage(page);
    return true;
}

bool MiscLogItem::ConnectDBs(std::initializer_list<Database> databases) {
    if (m_world.IsNone()) {
        ShowLine("FAIL - Choose a world on the log viewer first.", 1);
        return false;
    }
    if (!m_reconnect) return true;
    for (const Database& database : databases) {
        if ((m_console.worlds.*database.connect)(database.db, m_world.position) != 0) {
            ShowLine(database.failure, 1);
            return false;
        }
    }
    m_reconnect = false;
    return true;
}

void MiscLogItem::ShowLine(std::string_view text, int warn) const {
    m_console.messages.AddMessage(text, warn);
}
