/*
 * Holds the one-row department 8 table. Its only command has no handler because the console only
 * sends it.
 */
#include "foundation/commands/noticecommands.h"

namespace {

constexpr NetCommand<NoticeCommands> kCommands[] = {
    {notice::kWorldNotice, "NC_NOTICE_WORLD", notice::kWorldNoticeMinSize, nullptr},
};
static_assert(IsDepartmentTable(kCommands, notice::kDepartment));

constexpr CommandTable<NoticeCommands> kTable{notice::kDepartment, "NC_NOTICE", kCommands};

}  // namespace

const CommandTable<NoticeCommands>& NoticeCommands::Table() { return kTable; }
