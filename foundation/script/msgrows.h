// The Msg text table's rows that several forms show, named once. A row only one form shows is
// named in that form.
#pragma once

#include "foundation/script/texttable.h"

namespace msgrow {

inline constexpr MsgRow kConnected = 10;         // a world database connected
inline constexpr MsgRow kConnectFailed = 11;     // a world database could not be connected
inline constexpr MsgRow kReadFailed = 13;        // rows could not be read
inline constexpr MsgRow kFound = 14;             // "%d row(s) found."
inline constexpr MsgRow kQueryFailed = 15;       // a log query failed
inline constexpr MsgRow kPortStartFailed = 19;   // the completion port could not be started
inline constexpr MsgRow kNewItemKey = 175;       // a new item key, filled by FormatRow64

}  // namespace msgrow
