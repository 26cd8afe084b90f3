/*
 * Wraps each friend-event procedure as one ProcedureCall. The call text names the procedure,
 * inputs and outputs are bound in the order of its placeholders, and FinishRan decides the result.
 * Two private helpers carry the shapes that more than one procedure shares: UserAnswer takes an
 * account number in and gives a 16-bit answer out, and End takes an account number in and gives a
 * friend's character number and an answer out. The public methods that use them only pick the call
 * text.
 */
#include "earlier/db/sqlpevent.h"

#include "earlier/db/earlierprocedure.h"

namespace Earlier {

using EarlierProcedure::FinishRan;

std::int32_t CSQLPEvent::p_Event_Friend_GetCount(CODBCStatement& statement,
                                                 std::uint32_t userNo) const {
    // Starts at 0, so a procedure that writes no count yields 0, while a call that does not run
    // yields -1 below.
    std::uint32_t count = 0;
    ProcedureCall call(statement, "{CALL p_Event_Friend_GetCount(?,?)}");
    call.In<SqlParam::U32>(userNo).Out<SqlParam::U32>(count);
    if (!FinishRan(call)) return -1;
    return static_cast<std::int32_t>(count);
}

bool CSQLPEvent::UserAnswer(CODBCStatement& statement, const char* callText, std::uint32_t userNo,
                            std::uint16_t& result) const {
    ProcedureCall call(statement, callText);
    // The account number fills the first placeholder and the answer the second, for both
    // procedures that share this helper.
    call.In<SqlParam::U32>(userNo).Out<SqlParam::U16>(result);
    return FinishRan(call);
}

bool CSQLPEvent::p_Event_Friend_SetHideMsg(CODBCStatement& statement, std::uint32_t userNo,
                                           std::uint16_t& result) const {
    return UserAnswer(statement, "{CALL p_Event_Friend_SetHideMsg(?,?)}", userNo, result);
}

bool CSQLPEvent::p_Event_Friend_GetInitMsg(CODBCStatement& statement,
                                           FriendEventInitRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Event_Friend_GetInitMsg(?,?,?)}");
    // The outputs land straight in the record, so the caller reads hidden and requests from it
    // after a true return.
    call.In<SqlParam::U32>(record.userNo)
        .Out<SqlParam::U8>(record.hidden)
        .Out<SqlParam::U8>(record.requests);
    return FinishRan(call);
}

bool CSQLPEvent::p_Event_Friend_SetRequest(CODBCStatement& statement,
                                           FriendEventRequestRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Event_Friend_SetRequest(?,?,?,?,?,?)}");
    // The friend's name goes as wide text with the limit FriendEventRequestRecord::kNameLimit, 16.
    // The friend's character number and the answer fill the last two placeholders.
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U32>(record.eventCharNo)
        .InText(SqlText::W, record.friendName, FriendEventRequestRecord::kNameLimit)
        .In<SqlParam::U8>(record.world)
        .Out<SqlParam::U32>(record.friendCharNo)
        .Out<SqlParam::U16>(record.result);
    return FinishRan(call);
}

bool CSQLPEvent::p_Event_Friend_DelRequest(CODBCStatement& statement, std::uint32_t userNo,
                                           std::uint16_t& result) const {
    return UserAnswer(statement, "{CALL p_Event_Friend_DelRequest(?,?)}", userNo, result);
}

// Giving up and completing differ only in the procedure that callText names; both fill
// friendCharNo and result in the caller's record.
bool CSQLPEvent::End(CODBCStatement& statement, const char* callText,
                     FriendEventEndRecord& record) const {
    ProcedureCall call(statement, callText);
    call.In<SqlParam::U32>(record.userNo)
        .Out<SqlParam::U32>(record.friendCharNo)
        .Out<SqlParam::U16>(record.result);
    return FinishRan(call);
}

bool CSQLPEvent::p_Event_Friend_Giveup(CODBCStatement& statement,
                                       FriendEventEndRecord& record) const {
    return End(statement, "{CALL p_Event_Friend_Giveup(?,?,?)}", record);
}

bool CSQLPEvent::p_Event_Friend_EventComplete(CODBCStatement& statement,
                                              FriendEventEndRecord& record) const {
    return End(statement, "{CALL p_Event_Friend_EventComplete(?,?,?)}", record);
}

bool CSQLPEvent::p_Event_Friend_Reward(CODBCStatement& statement,
                                       FriendEventRewardRecord& record) const {
    ProcedureCall call(statement, "{CALL p_Event_Friend_Reward(?,?,?)}");
    // The reward is sent as an unsigned 64-bit value, and only the answer comes back.
    call.In<SqlParam::U32>(record.userNo)
        .In<SqlParam::U64>(record.reward)
        .Out<SqlParam::U16>(record.result);
    return FinishRan(call);
}

}  // namespace Earlier
