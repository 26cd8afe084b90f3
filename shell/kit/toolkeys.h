// The tree keys of the tool forms: how the tree, the tool table and navigation name a form.
#pragma once

namespace ToolKey {
enum : int {
    kLogon = 1,
    kServerStatus = 2,
    kMonitor = 3,
    kServerNotify = 4,
    kNotifyScheduler = 5,
    kExpDropEvent = 6,
    kAccountEditor = 7,
    kCharEditor = 8,
    kItemEditor = 9,
    kStorage = 10,
    kGuildEditor = 11,
    kGuildAcademy = 12,
    kKingdomQuest = 13,
    kEventEditor = 14,
    kLogViewer = 15,
    kReportViewer = 16,
    kStatistics = 17,
    kOpManager = 18,
    kGuildTournament = 19,
    kEnd = 20,  // one past the last key
};
}  // namespace ToolKey
