// Saving a log viewer page's list to a CSV file and telling the operator where it went.
#pragma once

#include <string>

struct ConsoleContext;

namespace ui {
class ReportList;
}

// Saves the list under a name that starts with prefix; "SUCCESS - Data Save to File - <path>",
// or "FAIL - File Crate or Open, <path>" with a beep.
void SaveViewerList(ConsoleContext& console, ui::ReportList& list, std::string prefix);
