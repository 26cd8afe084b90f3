/*
 * Runs the friend-event look-up for one user ID. The ID is checked against the game's code page
 * and the look-up's byte limit, then the account, account-log and character databases of the
 * item's world are connected and the ID is turned into an account number. Each friend-event entry
 * of that account becomes one list row, and its account and character numbers are each looked up
 * again by name, which adds three look-ups per entry. Every failure adds one line to the message
 * list and stops the query.
 */
#include "logs/misclog/misclogeventfriend.h"

#include "foundation/codepage.h"
#include "foundation/db/misclogrows.h"
#include "foundation/formattext.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"
#include "shell/kit/worldconnector.h"

namespace {

// The blanks before some titles are part of the titles.
constexpr const char* kColumns =
    "EventUser, 100, 1;EventChar, 100, 1; FriendChar, 100, 1; WorldNo, 60, 1; Complete, 60, 1;"
    "Date, 130, 0";

// A name found, or the number alone when it was not.
std::string NameText(bool found, const std::string& name, std::int32_t number) {
    // The number is shown unsigned whether or not the name was found: -1 shows as 4294967295, and
    // a found account Abc of number 7 shows as Abc(7).
    const auto shown = static_cast<std::uint32_t>(number);
    return found ? FormatText("%s(%u)", name.c_str(), shown) : FormatText("?[%u)", shown);
}

}  // namespace

void MiscLogEventFriend::SetListColumns() { m_console.sortList.SetColumns(*m_list, kColumns); }

bool MiscLogEventFriend::Query() {
    const std::string userId = m_page.FriendUserId();
    // An empty ID is no error: nothing is looked up and the list stays as the page left it.
    if (userId.empty()) return true;
    if (!Fits(userId)) return false;
    // With no world nothing is connected, and the look-up has nothing to run on.
    if (m_world.IsNone()) {
        m_console.messages.AddMessage("FAILE - Get Event User No.", 1);
        return false;
    }
    const std::optional<Databases> dbs = ConnectDBs();
    std::uint32_t userNo = 0;
    // ConnectDBs and FindAccount have already written their own lines before returning nothing or
    // false.
    if (!dbs || !FindAccount(*dbs->account, userId, userNo)) return false;
    const auto entries = GetEventFriends(*dbs->accountLog, userNo);
    if (!entries) {
        m_console.messages.AddMessage(
            "FAILE - Get Event User. DB Procedure(p_Event_Friend_Get) Error.", 1);
        return false;
    }
    m_console.messages.AddMessage("SUCCESS - Get Event User.", 0);
    // The list is not emptied here; the page empties it before each query.
    for (const EventFriendRow& row : *entries) m_list->AddRow(RowTexts(*dbs, row));
    return true;
}

// The look-up takes no more than this: a longer ID would be looked up cut, as another's.
bool MiscLogEventFriend::Fits(const std::string& userId) const {
    // An ID the game's code page cannot hold gets its own line before its length is checked, and
    // the limit counts bytes in that code page, not characters.
    const auto bytes = CodePage::ToGame(userId);
    if (!bytes) {
        m_console.messages.AddMessage(
            FormatText("FAIL - The user ID '%s' has characters the game cannot hold.",
                       userId.c_str()),
            1);
        return false;
    }
    if (bytes->size() > UserNoRecord::kUserIdLimit) {
        m_console.messages.AddMessage(
            FormatText("FAIL - The user ID '%s' is longer than %zu bytes.", userId.c_str(),
                       UserNoRecord::kUserIdLimit),
            1);
        return false;
    }
    return true;
}

std::optional<MiscLogEventFriend::Databases> MiscLogEventFriend::ConnectDBs() {
    Databases dbs{};
    // Connects in the order account, account log, character; the first failure stops with its own
    // line and the rest are not tried.
    if (!(dbs.account = Connect(m_accountDB, "FAIL - Connect AccountDB."))) return std::nullopt;
    if (!(dbs.accountLog = Connect(m_accountLogDB, "FAIL - Connect AccountLogDB.")))
        return std::nullopt;
    if (!(dbs.character = Connect(m_charDB, "FAIL - Connect CharacterDB."))) return std::nullopt;
    return dbs;
}

bool MiscLogEventFriend::FindAccount(CAccountDB& accountDB, const std::string& userId,
                                     std::uint32_t& userNo) {
    UserNoRecord record;
    record.userId = userId;
    if (!accountDB.user.p_UserGetUserNo(accountDB, record)) {
        m_console.messages.AddMessage("FAILE - Get Event User No.", 1);
        return false;
    }
    userNo = static_cast<std::uint32_t>(record.userNo);
    return true;
}

std::vector<std::string> MiscLogEventFriend::RowTexts(const Databases& dbs,
                                                      const EventFriendRow& row) {
    const Timestamp& date = row.date;
    // Six texts, in the order of the six columns of kColumns.
    return {AccountText(*dbs.account, row.eventUserNo),
            CharacterText(*dbs.character, row.eventCharNo),
            CharacterText(*dbs.character, row.friendCharNo),
            FormatText("%u", static_cast<unsigned>(row.world)),
            FormatText("%u", static_cast<unsigned>(row.complete)),
            FormatText("%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                       date.minute, date.second)};
}

std::string MiscLogEventFriend::AccountText(CAccountDB& accountDB, std::int32_t userNo) {
    UserIdRecord record;
    record.userNo = static_cast<std::uint32_t>(userNo);
    const bool found = accountDB.user.p_UserGetUserID(accountDB, record);
    return NameText(found, record.userId, userNo);
}

std::string MiscLogEventFriend::CharacterText(CGameDB& charDB, std::int32_t charNo) {
    std::string name;
    const bool found = charDB.GetCharID(static_cast<std::uint32_t>(charNo), name);
    return NameText(found, name, charNo);
}
