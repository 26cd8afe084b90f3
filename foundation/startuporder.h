// The order in which the console's process-wide objects are built before main() runs, across
// the files that define them; they are destroyed in the reverse order after it returns. Each
// definition carries its place: `T g_Object __attribute__((init_priority(StartupOrder::kX)));`.
// Objects without a place are built after all of these: the I/O buffer pool, which
// preallocates its buffers and ends the program when it cannot, is one of them.
#pragma once

namespace StartupOrder {

// First, so that a crash while anything else is built is caught.
constexpr int kCrashHandler = 1001;
// The application object with its server-info table, text tables and list helper.
constexpr int kApplication = 1003;
// The data-file digests, the item box (which may read its table at once), the monster box and
// the game data tables, in the order their file defines them.
constexpr int kGameData = 1006;

}  // namespace StartupOrder
