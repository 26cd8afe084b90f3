// The "Event Friend" log: the friend-event entries of the account named by its user ID, with
// the names of the accounts and characters involved.
#pragma once

#include <cstdint>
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
    // The account number of the ID; false after a line.
    bool FindAccount(const std::string& userId, std::uint32_t& userNo);
    std::vector<std::string> RowTexts(const EventFriendRow& row);
    std::string AccountText(std::int32_t userNo);
    std::string CharacterText(std::int32_t charNo);

    CFormMiscLogEventFriend m_page;
    CAccountDB m_accountDB;
    CAccountLogDB m_accountLogDB;
    CGameDB m_charDB;
};
