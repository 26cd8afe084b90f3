/*
 * Builds the kingdom-quest command table for department 10. Each row pairs a number with its log
 * name, its minimum body length and its handler. Table hands out the one static table for binding.
 */
#include "foundation/commands/kingdomquestcommands.h"

namespace {

using K = KingdomQuestCommands;
using namespace kingdomquest;

// Rows with a null handler are commands the console only sends, so they are skipped when received.
constexpr NetCommand<K> kCommands[] = {
    {kListReq, "NC_KORVIX_KQ_LIST_REQ", kByteSize, nullptr},
    {kListAck, "NC_KORVIX_KQ_LIST_ACK", kListHeadSize, &K::OnList},
    {kMapReq, "NC_KORVIX_KQ_MAP_REQ", kByteSize, nullptr},
    {kMapAck, "NC_KORVIX_KQ_MAP_ACK", kMapHeadSize, &K::OnMap},
    {kDeleteCmd, "NC_KORVIX_KQ_DELETE_CMD", kHandleSize, nullptr},
    {kAllResetCmd, "NC_KORVIX_KQ_ALL_RESET_CMD", kByteSize, nullptr},
};
static_assert(IsDepartmentTable(kCommands, kDepartment));

constexpr CommandTable<K> kTable{kDepartment, "NC_KORVIX", kCommands};

}  // namespace

const CommandTable<KingdomQuestCommands>& KingdomQuestCommands::Table() { return kTable; }
