// Department 8, the world notices the console sends to a world manager.
#pragma once

#include <cstddef>

#include "foundation/netcommand.h"

namespace notice {

constexpr int kDepartment = 8;
constexpr Netcmd kWorldNotice = MakeNetcmd(kDepartment, 16);

// u8 n, n text bytes, a 0 byte.
constexpr std::size_t kWorldNoticeMinSize = 2;
constexpr std::size_t kMaxLineBytes = 128;

}  // namespace notice

class NoticeCommands {
public:
    static const CommandTable<NoticeCommands>& Table();
};
