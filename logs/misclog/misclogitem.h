// One log of the misc-log page: its parameter page, its query into the page's shared list, its
// columns there and its export, run against the databases of the world the page passes on.
#pragma once

#include "foundation/msglist.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/world.h"
#include "shell/kit/worldlink.h"

namespace ui {
class Page;
class PropertySheet;
class ReportList;
}  // namespace ui

class MiscLogItem {
public:
    MiscLogItem(const MiscLogItem&) = delete;
    MiscLogItem& operator=(const MiscLogItem&) = delete;
    virtual ~MiscLogItem() = default;

    // Puts the parameter page's values to their defaults and shows them.
    virtual void ResetParameters() {}
    virtual const char* GetName() const = 0;
    // Fills the result list; false after a line in the message list.
    virtual bool Query() = 0;
    // Exports the result list; false after a line in the message list.
    virtual bool Save() = 0;

    // The world the next query runs on: its databases are connected to it before it.
    void SetWorld(kit::World world) { m_world = world; }
    // Makes the list the item's result list, emptied and with the item's columns; false for none.
    bool AttachList(ui::ReportList* list);
    // Replaces the sheet's pages by the item's parameter page and shows it; false for no sheet.
    bool ShowParameterPage(ui::PropertySheet* sheet);

protected:
    explicit MiscLogItem(ConsoleContext& console) : m_console(console) {}

    virtual ui::Page& ParameterPage() = 0;
    virtual void SetListColumns() = 0;

    // The item's database connected to the item's world; null after the failure line with a
    // beep. A query with no world connects nothing: its first call fails.
    template <class DB>
    DB* Connect(kit::WorldLink<DB>& link, const char* failure) {
        DB* db = link.Quietly(m_world);
        if (!db) m_console.messages.AddMessage(failure, 1);
        return db;
    }

    ConsoleContext& m_console;
    ui::ReportList* m_list = nullptr;  // not owned
    kit::World m_world;
};
