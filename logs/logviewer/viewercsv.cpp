// Saving a log viewer page's list to a CSV file and telling the operator where it went.
#include "logs/logviewer/viewercsv.h"

#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/sortlist.h"

void SaveViewerList(ConsoleContext& console, ui::ReportList& list, std::string prefix,
                    std::string_view header) {
    if (console.sortList.SaveCSV(list, &prefix, header))
        console.messages.AddMessage(FormatText("SUCCESS - Data Save to File - %s", prefix.c_str()),
                                    0);
    else
        console.messages.AddMessage(FormatText("FAIL - File Crate or Open, %s", prefix.c_str()), 1);
}
