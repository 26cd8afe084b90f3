/*
 * Lists the four guild commands of the department, each with its name, body size and handler, and
 * hands the table to the guild sessions.
 */
#include "items/guild/guildcommands.h"

namespace {

using G = GuildCommands;
using namespace guildcmd;

// Requests have a null handler; each acknowledgement names the GuildCommands method that takes its
// reply.
constexpr NetCommand<G> kCommands[] = {
    {kMemberGradeChange, "NC_KORVIX_GUILD_MEMBER_GRADE_CHANGE_REQ", kMemberGradeChangeSize,
     nullptr},
    {kMemberGradeChangeAck, "NC_KORVIX_GUILD_MEMBER_GRADE_CHANGE_ACK", kResultSize,
     &G::OnMemberGradeChangeAck},
    {kDataChange, "NC_KORVIX_GUILD_DATA_CHANGE_REQ", kDataChangeSize, nullptr},
    {kDataChangeAck, "NC_KORVIX_GUILD_DATA_CHANGE_ACK", kResultSize, &G::OnDataChangeAck},
};
// A table holding a command that IsDepartmentTable rejects for kDepartment does not compile.
static_assert(IsDepartmentTable(kCommands, kDepartment));

constexpr CommandTable<G> kTable{kDepartment, "NC_KORVIX", kCommands};

}  // namespace

const CommandTable<GuildCommands>& GuildCommands::Table() { return kTable; }
