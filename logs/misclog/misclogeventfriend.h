// The "Event Friend" log: the friend-event entries of the account named by its user ID, with
// the names of the accounts and characters involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/db/accountdb.h"
#include "foundation/db/dbobject.h"
#include "foundation/db/gamedb.h"
#include "logs/misclog/formmisclogeventfriend.h"
#include "logs/misclog/misclogitem.h"

struct EventFriendRow;

class MiscLogEventFriend : public MiscLogItem {
public:
    explicit MiscLogEventFriend(ConsoleContext& console) : MiscLogItem(console) {}

    void ResetParameters() override { m_page.Reset(); }
    const char* GetName() const override { return "Event Friend"; }
    bool Query() override;
    // The log has nothing to export.
    bool Save() override { return true; }

protected:
    ui::Page& ParameterPage() override { return m_page; }
    void SetListColumns() override;

private:
    // The item's databases, connected to its world.
    struct Databases {
        CAccountDB* account;
        CAccountLogDB* accountLog;
        CGameDB* character;
    };

    // Whether the look-up can take the ID; false after a line.
    bool Fits(const std::string& userId) const;
    // Nothing after a line.
    std::optional<Databases> ConnectDBs();
    // The account number of the ID; false after a line.
    bool FindAccount(CAccountDB& accountDB, const std::string& userId, std::uint32_t& userNo);
    static std::vector<std::string> RowTexts(const Databases& dbs, const EventFriendRow& row);
    static std::string AccountText(CAccountDB& accountDB, std::int32_t userNo);
    static std::string CharacterText(CGameDB& charDB, std::int32_t charNo);

    CFormMiscLogEventFriend m_page;
    kit::WorldLink<CAccountDB> m_accountDB{m_console, &WorldConnector::ConnectAccountDB};
    kit::WorldLink<CAccountLogDB> m_accountLogDB{m_console, &WorldConnector::ConnectAccountLogDB};
    kit::WorldLink<CGameDB> m_charDB{m_console, &WorldConnector::ConnectCharDB};
};
