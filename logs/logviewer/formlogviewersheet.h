// The log viewer's tabbed sheet: the account, game and operator action log pages and the misc
// logs, between the tabs of the account and game-data viewers, which are shown empty: those
// viewers are not part of the console yet.
#pragma once

#include "logs/logviewer/formlogvieweraccount.h"
#include "logs/logviewer/formlogviewerchar.h"
#include "logs/logviewer/formlogviewerop.h"
#include "logs/misclog/formlogviewermisclog.h"
#include "platform/ui/propertysheet.h"

// The pages, built in tab order and destroyed in the reverse; a base of the sheet, so that they
// outlive the sheet's own end.
struct LogViewerPageSet {
    LogViewerPageSet(ConsoleContext& console, LogViewerHost& host)
        : accountLog(console, host),
          gameLog(console, host),
          opLog(console, host),
          miscLog(console, host) {}

    ui::Page accountView{"Account View"};
    CFormLogViewerAccount accountLog;
    ui::Page gameDataView{"Game Data View"};
    CFormLogViewerChar gameLog;
    CFormLogViewerOP opLog;
    CFormLogViewerMiscLog miscLog;
};

class CFormLogViewerSheet : public LogViewerPageSet, public ui::PropertySheet {
public:
    CFormLogViewerSheet(ConsoleContext& console, LogViewerHost& host);

    // Builds the windows of the first five pages, last first, so that their set-up has run
    // before the operator sees them, and leaves the first tab on view.
    void ActivatePages();
};
