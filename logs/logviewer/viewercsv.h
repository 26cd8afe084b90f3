// Saving a log viewer page's list to a CSV file and telling the operator where it went.
#pragma once

#include <string>
#include <string_view>

struct ConsoleContext;

namespace ui {
class ReportList;
}

// Saves the list under a name that starts with prefix, after the header line (empty: the column
// titles); "SUCCESS - Data Save to File - <path>", or "FAIL - File Crate or Open, <path>" with a
// beep.
void SaveViewerList(ConsoleContext& console, ui::ReportList& list, std::string prefix,
                    std::string_view header = {});
