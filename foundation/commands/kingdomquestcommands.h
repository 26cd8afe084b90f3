// Department 10 as the kingdom-quest page speaks it with a World Manager: the list and map
// requests and their replies, the delete and reset commands.
#pragma once

#include "foundation/kingdomquestlist.h"
#include "foundation/netcommand.h"

namespace kingdomquest {
constexpr int kDepartment = 10;
constexpr Netcmd kListReq = MakeNetcmd(kDepartment, 9);
constexpr Netcmd kListAck = MakeNetcmd(kDepartment, 10);
constexpr Netcmd kMapReq = MakeNetcmd(kDepartment, 12);
constexpr Netcmd kMapAck = MakeNetcmd(kDepartment, 13);
constexpr Netcmd kDeleteCmd = MakeNetcmd(kDepartment, 17);
constexpr Netcmd kAllResetCmd = MakeNetcmd(kDepartment, 38);
// The requests and the reset carry one byte the server does not read; a delete the handle.
constexpr std::size_t kByteSize = 1, kHandleSize = 4;
}  // namespace kingdomquest

// What a session does with the two replies; the bodies have at least their heads.
class KingdomQuestCommands {
public:
    virtual ~KingdomQuestCommands() = default;

    virtual bool OnList(Netcmd netcmd, PacketBody body) = 0;
    virtual bool OnMap(Netcmd netcmd, PacketBody body) = 0;

    static const CommandTable<KingdomQuestCommands>& Table();
};
