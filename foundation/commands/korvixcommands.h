// Department 10, the console's own commands to world managers and login servers.
#pragma once

#include <cstddef>

#include "foundation/netcommand.h"

namespace korvix {

constexpr int kDepartment = 10;
constexpr Netcmd kConnectList = MakeNetcmd(kDepartment, 1);
constexpr Netcmd kConnectListAck = MakeNetcmd(kDepartment, 2);
constexpr Netcmd kBrief = MakeNetcmd(kDepartment, 7);
constexpr Netcmd kBriefAck = MakeNetcmd(kDepartment, 8);
constexpr Netcmd kSetUserLimit = MakeNetcmd(kDepartment, 14);
constexpr Netcmd kGetUserLimit = MakeNetcmd(kDepartment, 15);
constexpr Netcmd kUserLimitAck = MakeNetcmd(kDepartment, 16);
constexpr Netcmd kGetRating = MakeNetcmd(kDepartment, 18);
constexpr Netcmd kRatingAck = MakeNetcmd(kDepartment, 19);
constexpr Netcmd kSetRating = MakeNetcmd(kDepartment, 20);
constexpr Netcmd kClearLogonTimes = MakeNetcmd(kDepartment, 23);
constexpr Netcmd kViewLogonTimes = MakeNetcmd(kDepartment, 24);
constexpr Netcmd kLogonTimesAck = MakeNetcmd(kDepartment, 25);
constexpr Netcmd kClearStatistics = MakeNetcmd(kDepartment, 26);
constexpr Netcmd kViewStatistics = MakeNetcmd(kDepartment, 27);
constexpr Netcmd kStatisticsAck = MakeNetcmd(kDepartment, 28);
constexpr Netcmd kCharacterDelete = MakeNetcmd(kDepartment, 29);
constexpr Netcmd kCharacterDeleteAck = MakeNetcmd(kDepartment, 30);
constexpr Netcmd kCharacterDeleted = MakeNetcmd(kDepartment, 31);
constexpr Netcmd kFindUser = MakeNetcmd(kDepartment, 39);
constexpr Netcmd kFindUserAck = MakeNetcmd(kDepartment, 40);
constexpr Netcmd kKickUser = MakeNetcmd(kDepartment, 41);
constexpr Netcmd kKickUserAck = MakeNetcmd(kDepartment, 42);

// Bodies of one byte: the reference of the list and brief requests, a byte the servers do not
// read in the others, the result of a delete reply.
constexpr std::size_t kByteSize = 1;
constexpr std::size_t kNumberSize = 4;
// u8 reference, u8, u16 count, two bytes: the entries follow.
constexpr std::size_t kConnectListHeadSize = 6;
constexpr std::size_t kConnectListEntrySize = 7;
// u8 reference, u8, then the u16 counts of 21 server kinds by two worlds and two zones.
constexpr int kBriefKinds = 21;
constexpr std::size_t kBriefAckSize = 2 + 8 * kBriefKinds;
constexpr std::size_t kUserLimitAckSize = 9;
constexpr std::size_t kRatingSize = 13;
constexpr std::size_t kLogonTimesAckSize = 24;
// u8 flags and u16 count: the 14-byte entries follow.
constexpr std::size_t kStatisticsHeadSize = 3;
constexpr std::size_t kStatisticsEntrySize = 14;
// User no, in-game flag, 18-byte account ID, char no, 16-byte character ID, 12-byte map name.
constexpr std::size_t kWhereAckSize = 4 + 1 + 18 + 4 + 16 + 12;

}  // namespace korvix

// What a session does with each reply of the department it may receive. Unless a session
// overrides a handler, the packet is taken and nothing else happens.
class KorvixCommands {
public:
    virtual ~KorvixCommands() = default;

    virtual bool OnConnectList(Netcmd, PacketBody) { return true; }
    virtual bool OnBrief(Netcmd, PacketBody) { return true; }
    virtual bool OnUserLimit(Netcmd, PacketBody) { return true; }
    virtual bool OnRating(Netcmd, PacketBody) { return true; }
    virtual bool OnLogonTimes(Netcmd, PacketBody) { return true; }
    virtual bool OnStatistics(Netcmd, PacketBody) { return true; }
    virtual bool OnCharacterDelete(Netcmd, PacketBody) { return true; }
    virtual bool OnFindUser(Netcmd, PacketBody) { return true; }
    virtual bool OnKickUser(Netcmd, PacketBody) { return true; }

    static const CommandTable<KorvixCommands>& Table();
};
