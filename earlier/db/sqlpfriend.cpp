/*
 * Sends one friend setting to p_Friend_Set and returns its answer through
 * EarlierProcedure::FinishOut.
 */
#include "earlier/db/sqlpfriend.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

std::int32_t CSQLPFriend::p_Friend_Set(CODBCStatement& statement, FriendSetRecord& record) const {
    record.maxFriends = kMaxFriends;
    // The preset -1 stays the answer if the procedure writes none. maxFriends, forced to 50, fills
    // the first placeholder.
    record.result = -1;
    ProcedureCall call(statement, "{CALL p_Friend_Set(?,?,?,?,?)}");
    call.In<SqlParam::U16>(record.maxFriends)
        .In<SqlParam::U32>(record.charNo)
        .In<SqlParam::U32>(record.friendNo)
        .In<SqlParam::U8>(record.flag)
        .Out<SqlParam::U32>(record.result);
    return EarlierProcedure::FinishOut(call, record.result);
}

}  // namespace Earlier
