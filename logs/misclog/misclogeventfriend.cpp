#include "logs/misclog/misclogeventfriend.h"

#include "foundation/codepage.h"
#include "foundation/db/misclogrows.h"
#include "foundation/formattext.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

constexpr const char* kColumns =
    "EventUser, 100, 1;EventChar, 100, 1;FriendChar, 100, 1;WorldNo, 60, 1;Complete, 60, 1;"
    "Date, 130, 0";

// A name found, or the number alone when it was not.
std::string NameText(bool found, const std::string& name, std::int32_t number) {
    const auto shown = static_cast<std::uint32_t>(number);
    return found ? FormatText("%s(%u)", name.c_str(), shown) : FormatText("?[%u)", shown);
}

}  // namespace

void MiscLogEventFriend::SetListColumns() { m_console.sortList.SetColumns(*m_list, kColumns); }

bool MiscLogEventFriend::Query() {
    const std::string userId = m_page.FriendUserId();
    if (userId.empty()) return true;
    std::uint32_t userNo = 0;
    if (!FindAccount(userId, userNo)) return false;
    const auto entries = GetEventFriends(m_accountLogDB, userNo);
    if (!entries) {
        ShowLine("FAILE - Get Event User. DB Procedure(p_Event_Friend_Get) Error.", 1);
        return false;
    }
    ShowLine("SUCCESS - Get Event User.");
    for (const EventFriendRow& row : *entries) m_list->AddRow(RowTexts(row));
    return true;
}

bool MiscLogEventFriend::FindAccount(const std::string& userId, std::uint32_t& userNo) {
    // The look-up takes no more than this: a longer ID would be looked up cut, as another's.
    const auto bytes = CodePage::ToGame(userId);
    if (!bytes) {
        ShowLine(FormatText("FAIL - The user ID '%s' has characters the game cannot hold.",
                            userId.c_str()),
                 1);
        return false;
    }
    if (bytes->size() > UserNoRecord::kUserIdLimit) {
        ShowLine(FormatText("FAIL - The user ID '%s' is longer than %zu bytes.",
                            userId.c_str(), UserNoRecord::kUserIdLimit),
                 1);
        return false;
    }
    if (!ConnectDBs(
            {{m_accountDB, &WorldConnector::ConnectAccountDB, "FAIL - Connect AccountDB."},
             {m_accountLogDB, &WorldConnector::ConnectAccountLogDB, "FAIL - Connect AccountLogDB."},
             {m_charDB, &WorldConnector::ConnectCharDB, "FAIL - Connect CharacterDB."}}))
        return false;
    UserNoRecord record;
    record.userId = userId;
    if (!m_accountDB.user.p_UserGetUserNo(m_accountDB, record)) {
        ShowLine("FAILE - Get Event User No.", 1);
        return false;
    }
    userNo = static_cast<std::uint32_t>(record.userNo);
    return true;
}

std::vector<std::string> MiscLogEventFriend::RowTexts(const EventFriendRow& row) {
    const Timestamp& date = row.date;
    return {AccountText(row.eventUserNo),
            CharacterText(row.eventCharNo),
            CharacterText(row.friendCharNo),
            FormatText("%u", static_cast<unsigned>(row.world)),
            FormatText("%u", static_cast<unsigned>(row.complete)),
            FormatText("%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                       date.minute, date.second)};
}

std::string MiscLogEventFriend::AccountText(std::int32_t userNo) {
    UserIdRecord record;
    record.userNo = static_cast<std::uint32_t>(userNo);
    const bool found = m_accountDB.user.p_UserGetUserID(m_accountDB, record);
    return NameText(found, record.userId, userNo);
}

std::string MiscLogEventFriend::CharacterText(std::int32_t charNo) {
    std::string name;
    const bool found = m_charDB.GetCharID(static_cast<std::uint32_t>(charNo), name);
    return NameText(found, name, charNo);
}
