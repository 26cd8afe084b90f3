// The guild commands of department 10 that the guild editor's pages send to a world's manager
// server, and the replies they take.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/netcommand.h"

namespace guildcmd {

constexpr int kDepartment = 10;
constexpr Netcmd kMemberGradeChange = MakeNetcmd(kDepartment, 32);
constexpr Netcmd kMemberGradeChangeAck = MakeNetcmd(kDepartment, 33);
constexpr Netcmd kDataChange = MakeNetcmd(kDepartment, 36);
constexpr Netcmd kDataChangeAck = MakeNetcmd(kDepartment, 37);

// Guild number, character number, old grade, new grade.
constexpr std::size_t kMemberGradeChangeSize = 10;
constexpr std::size_t kDataChangeSize = 735;
// A reply's u16 result.
constexpr std::size_t kResultSize = 2;

}  // namespace guildcmd

// What a guild session does with each reply; unless overridden, a reply is taken and nothing
// else happens.
class GuildCommands {
public:
    virtual ~GuildCommands() = default;

    virtual bool OnMemberGradeChangeAck(Netcmd, PacketBody) { return true; }
    virtual bool OnDataChangeAck(Netcmd, PacketBody) { return true; }

    static const CommandTable<GuildCommands>& Table();
};
