/*
 * Builds the department 10 table of the console's own commands. Each row gives a number, the name
 * written to the log, the minimum body length the dispatcher demands before a handler runs, and
 * the handler. Table returns the one static table, whose address CCommandDispatcher::Bind keeps
 * for the life of the program.
 */
#include "foundation/commands/korvixcommands.h"

namespace {

using K = KorvixCommands;
using namespace korvix;

// Requests carry no handler because the console only sends them, while replies go to the session's
// overridable handlers. Variable-length replies list only their head size as the minimum.
constexpr NetCommand<K> kCommands[] = {
    {kConnectList, "S2SCONNECT_LIST", kByteSize, nullptr},
    {kConnectListAck, "S2SCONNECT_LIST_ACK", kConnectListHeadSize, &K::OnConnectList},
    {kBrief, "CONNECT_BRIF_REQ", kByteSize, nullptr},
    {kBriefAck, "CONNECT_BRIF_ACK", kBriefAckSize, &K::OnBrief},
    {kSetUserLimit, "NC_KORVIX_USER_LIMIT_SET", kNumberSize, nullptr},
    {kGetUserLimit, "NC_KORVIX_USER_LIMIT_REQ", kByteSize, nullptr},
    {kUserLimitAck, "NC_KORVIX_USER_LIMIT_ACK", kUserLimitAckSize, &K::OnUserLimit},
    {kGetRating, "NC_KORVIX_LOGIN_RATING_REQ", kByteSize, nullptr},
    {kRatingAck, "NC_KORVIX_LOGIN_RATING_ACK", kRatingSize, &K::OnRating},
    {kSetRating, "NC_KORVIX_LOGIN_RATING_SET", kRatingSize, nullptr},
    {kClearLogonTimes, "NC_KORVIX_LOGON_TIME_CLEAR_REQ", kByteSize, nullptr},
    {kViewLogonTimes, "NC_KORVIX_LOGON_TIME_VIEW_REQ", kByteSize, nullptr},
    {kLogonTimesAck, "NC_KORVIX_LOGON_TIME_VIEW_ACK", kLogonTimesAckSize, &K::OnLogonTimes},
    {kClearStatistics, "NC_KORVIX_PACKET_STATISTICS_CLEAR_REQ", kByteSize, nullptr},
    {kViewStatistics, "NC_KORVIX_PACKET_STATISTICS_VIEW_REQ", kByteSize, nullptr},
    {kStatisticsAck, "NC_KORVIX_PACKET_STATISTICS_VIEW_ACK", kStatisticsHeadSize, &K::OnStatistics},
    {kCharacterDelete, "NC_KORVIX_CHARACTER_DELETE_REQ", kNumberSize, nullptr},
    {kCharacterDeleteAck, "NC_KORVIX_CHARACTER_DELETE_ACK", kByteSize, &K::OnCharacterDelete},
    {kCharacterDeleted, "_DeleteCharacterFromDB", kNumberSize, nullptr},
    {kFindUser, "NC_KORVIX_FIND_USER", kNumberSize, nullptr},
    {kFindUserAck, "NC_KORVIX_FIND_USER_ACK", kWhereAckSize, &K::OnFindUser},
    {kKickUser, "NC_KORVIX_KICK_USER", kNumberSize, nullptr},
    {kKickUserAck, "NC_KORVIX_KICK_USER_ACK", kWhereAckSize, &K::OnKickUser},
};
static_assert(IsDepartmentTable(kCommands, kDepartment));

// This table shares department 10 and the NC_KORVIX name with the kingdom-quest table, so one
// dispatcher can bind only one of the two.
constexpr CommandTable<K> kTable{kDepartment, "NC_KORVIX", kCommands};

}  // namespace

const CommandTable<KorvixCommands>& KorvixCommands::Table() { return kTable; }
