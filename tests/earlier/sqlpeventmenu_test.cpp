// The earlier edition's operator-menu and friend-event wrappers against their stand-ins.
#include "earlier/db/sqlpevent.h"
#include "earlier/db/sqlpoperator.h"
#include "tests/earlier/wrappertable.h"

namespace {

using namespace WrapperTable;

// Every row calls through one of these two shared const objects, so each wrapper it calls is a
// const member.
const Earlier::CSQLPOperator kOperator;
const Earlier::CSQLPEvent kEvent;

// Menu calls take no account: the family's maker hands back an empty Ids, and the menu rows ignore
// the Ids they get.
const Family kMenus{"kvx_operator", [](CODBCStatement&) { return Ids{}; }};

const Row kMenuRows[] = {
    {"p_KVXMenu_GetCount",
     [](CODBCStatement& db, const Ids&) { return Tell(kOperator.p_KVXMenu_GetCount(db)); },
     "p_KVXMenu_GetCount", "8", "0", "0"},
    {"p_KVXMenu_GetAuth",
     [](CODBCStatement& db, const Ids&) {
         // requiredLevel starts at 77 so an answer that leaves it alone reads level=77, as the
         // later two expected answers do. The first answer expects the read level of 1.
         MenuAuthority row{0, "CharacterCreate", 77};
         const bool ok = kOperator.p_KVXMenu_GetAuth(db, row);
         return Tell(ok, " level=", row.requiredLevel);
     },
     "p_KVXMenu_GetAuth,CharacterCreate", "true level=1", "true level=77", "false level=77"},
};

class MenuWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(MenuWrapper, AnswersAsItsRowSays) { Check(kMenus, GetParam()); }

// Test names come from the row names, so each name must be unique in its table and usable as a
// test name.
INSTANTIATE_TEST_SUITE_P(Earlier, MenuWrapper, ::testing::ValuesIn(kMenuRows),
                         [](const auto& info) { return std::string(info.param.name); });

// An account number of the test's own; the event's tables keep it as a signed number.
const Family kEventUsers{"kvx_accountlog", [](CODBCStatement&) {
                             Ids ids;
                             // The mask clears the top bit and keeps the number below 2^31, so it
                             // stays positive in a signed column; for example 0x80000005 becomes
                             // 5.
                             ids.userNo = UniqueNumber() & 0x7FFFFFFFu;
                             return ids;
                         }};

// A request of the account for a friend of world 1; complete 1 when it is done.
void AddRequest(CODBCStatement& db, const Ids& ids, int friendNo, int complete) {
    // The 5001, the 1 and the date are the same in every request; only the friend number and the
    // completion flag vary between calls.
    db.Execute("INSERT INTO tEventFriend VALUES (%u, 5001, %d, 1, %d, '2010-03-01 12:00:00')",
               ids.userNo, friendNo, complete);
}

// Reads one column of the account's tEventFriendUser row through a scalar subquery. With no such
// row the subquery yields NULL, which the rows expect to read as an empty text.
std::string UserColumn(CODBCStatement& db, const Ids& ids, const char* column) {
    return SessionText(
        db, ("(SELECT " + std::string(column) +
             " FROM tEventFriendUser WHERE nUserNo = " + std::to_string(ids.userNo) + ")")
                .c_str());
}

std::string Requests(CODBCStatement& db, const Ids& ids) {
    // GROUP_CONCAT lists each request's bComplete flag, for example 0,0,1 after three requests
    // with the last one done. With no requests it is NULL, expected as an empty text.
    return SessionText(db, ("(SELECT GROUP_CONCAT(bComplete) FROM tEventFriend WHERE nUserNo = " +
                            std::to_string(ids.userNo) + ")")
                               .c_str());
}

const Row kEventRows[] = {
    {"p_Event_Friend_GetCount",
     [](CODBCStatement& db, const Ids& ids) {
         // One pending and one finished request; the first answer of 2 counts both, so completion
         // does not filter the count.
         AddRequest(db, ids, 6001, 0);
         AddRequest(db, ids, 6002, 1);
         return Tell(kEvent.p_Event_Friend_GetCount(db, ids.userNo));
     },
     "p_Event_Friend_GetCount,{u}", "2", "0", "-1"},
    {"p_Event_Friend_SetHideMsg",
     [](CODBCStatement& db, const Ids& ids) {
         // Preset to 77 so an untouched result shows as 77; the first answer expects 0.
         std::uint16_t result = 77;
         const bool ok = kEvent.p_Event_Friend_SetHideMsg(db, ids.userNo, result);
         return Tell(ok, " result=", result, " hidden=", UserColumn(db, ids, "bHideMsg"));
     },
     "p_Event_Friend_SetHideMsg,{u}", "true result=0 hidden=1",
     "true result=77 hidden=", "false result=77 hidden="},
    {"p_Event_Friend_GetInitMsg",
     [](CODBCStatement& db, const Ids& ids) {
         // The user row goes in first, with 1 in its second column. The first answer's hidden=1
         // comes from it, and requests=1 from the single pending request.
         db.Execute("INSERT INTO tEventFriendUser VALUES (%u, 1, 0)", ids.userNo);
         AddRequest(db, ids, 6001, 0);
         Earlier::FriendEventInitRecord record{ids.userNo, 77, 77};
         const bool ok = kEvent.p_Event_Friend_GetInitMsg(db, record);
         return Tell(ok, " hidden=", record.hidden, " requests=", record.requests);
     },
     "p_Event_Friend_GetInitMsg,{u}", "true hidden=1 requests=1", "true hidden=77 requests=77",
     "false hidden=77 requests=77"},
    {"p_Event_Friend_SetRequest",
     [](CODBCStatement& db, const Ids& ids) {
         // The first answer expects friend number 1002 filled in for Brenna of 5001, and one new
         // pending request listed as 0.
         Earlier::FriendEventRequestRecord record{ids.userNo, 5001, "Brenna", 1, 77, 77};
         const bool ok = kEvent.p_Event_Friend_SetRequest(db, record);
         return Tell(ok, " friend=", record.friendCharNo, " result=", record.result,
                     " requests=", Requests(db, ids));
     },
     "p_Event_Friend_SetRequest,{u},5001,Brenna,1", "true friend=1002 result=0 requests=0",
     "true friend=77 result=77 requests=", "false friend=77 result=77 requests="},
    {"p_Event_Friend_DelRequest",
     [](CODBCStatement& db, const Ids& ids) {
         // Two pending requests and one done. The first answer expects result=2 and only the done
         // one left (listed as 1), so only pending requests are removed and counted.
         AddRequest(db, ids, 6001, 0);
         AddRequest(db, ids, 6002, 0);
         AddRequest(db, ids, 6003, 1);
         std::uint16_t result = 77;
         const bool ok = kEvent.p_Event_Friend_DelRequest(db, ids.userNo, result);
         return Tell(ok, " result=", result, " requests=", Requests(db, ids));
     },
     "p_Event_Friend_DelRequest,{u}", "true result=2 requests=1", "true result=77 requests=0,0,1",
     "false result=77 requests="},
    {"p_Event_Friend_Giveup",
     [](CODBCStatement& db, const Ids& ids) {
         // One pending request to 6001. The first answer expects friend=6001 handed back and no
         // requests left afterwards.
         AddRequest(db, ids, 6001, 0);
         Earlier::FriendEventEndRecord record{ids.userNo, 77, 77};
         const bool ok = kEvent.p_Event_Friend_Giveup(db, record);
         return Tell(ok, " friend=", record.friendCharNo, " result=", record.result,
                     " requests=", Requests(db, ids));
     },
     "p_Event_Friend_Giveup,{u}", "true friend=6001 result=0 requests=",
     "true friend=77 result=77 requests=0", "false friend=77 result=77 requests="},
    {"p_Event_Friend_EventComplete",
     [](CODBCStatement& db, const Ids& ids) {
         // The same start as Giveup, but the first answer expects the request kept and marked done
         // (1) rather than removed.
         AddRequest(db, ids, 6001, 0);
         Earlier::FriendEventEndRecord record{ids.userNo, 77, 77};
         const bool ok = kEvent.p_Event_Friend_EventComplete(db, record);
         return Tell(ok, " friend=", record.friendCharNo, " result=", record.result,
                     " requests=", Requests(db, ids));
     },
     "p_Event_Friend_EventComplete,{u}", "true friend=6001 result=0 requests=1",
     "true friend=77 result=77 requests=0", "false friend=77 result=77 requests="},
    {"p_Event_Friend_Reward",
     [](CODBCStatement& db, const Ids& ids) {
         AddRequest(db, ids, 6001, 1);
         // 5000000000 is above 2^32, so the first answer's nReward of 5000000000 shows the amount
         // passed through whole; the request added above is already done.
         Earlier::FriendEventRewardRecord record{ids.userNo, 5000000000ull, 77};
         const bool ok = kEvent.p_Event_Friend_Reward(db, record);
         return Tell(ok, " result=", record.result, " reward=", UserColumn(db, ids, "nReward"));
     },
     "p_Event_Friend_Reward,{u},5000000000", "true result=0 reward=5000000000",
     "true result=77 reward=", "false result=77 reward="},
};

class FriendEventWrapper : public ::testing::TestWithParam<Row> {};

TEST_P(FriendEventWrapper, AnswersAsItsRowSays) { Check(kEventUsers, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Earlier, FriendEventWrapper, ::testing::ValuesIn(kEventRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
