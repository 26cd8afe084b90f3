// One log of the misc-log page: its parameter page, its query into the page's shared list, its
// columns there and its export, run against the databases of the world the page passes on.
#pragma once

#include <initializer_list>
#include <string_view>

#include "shell/kit/consolecontext.h"
#include "shell/kit/world.h"

class CDBObject;
class WorldConnector;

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

    // The world the next query runs on: its databases are connected again before it.
    void SetWorld(kit::World world);
    // Makes the list the item's result list, emptied and with the item's columns; false for none.
    bool AttachList(ui::ReportList* list);
    // Replaces the sheet's pages by the item's parameter page and shows it; false for no sheet.
    bool ShowParameterPage(ui::PropertySheet* sheet);

protected:
    // A database of the item and how it is opened on a world, with the line of a failure.
    struct Database {
        CDBObject& db;
        int (WorldConnector::*connect)(CDBObject& db, int position) const;
        const char* failure;
    };

    explicit MiscLogItem(ConsoleContext& console) : m_console(console) {}

    virtual ui::Page& ParameterPage() = 0;
    virtual void SetListColumns() = 0;

    // Opens the databases on the item's world unless they are open on it already; false after
    // a line, also when no world is chosen: a query then has nothing to run on.
    bool ConnectDBs(std::initializer_list<Database> databases);
    void ShowLine(std::string_view text, int warn = 0) const;

    ConsoleContext& m_console;
    ui::ReportList* m_list = nullptr;  // not owned
    kit::World m_world;

private:
    bool m_reconnect = true;
};
