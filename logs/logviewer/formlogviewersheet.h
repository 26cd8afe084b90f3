// The log viewer's tabbed sheet: the account and game-data viewers, the account, game and
// operator action log pages, and the misc logs.
#pragma once

#include "logs/logviewer/formlogvieweraccount.h"
#include "logs/logviewer/formlogviewerchar.h"
#include "logs/logviewer/formlogviewerop.h"
#include "logs/logviewer/formvieweraccount.h"
#include "logs/logviewer/formviewerchar.h"
#include "logs/misclog/formlogviewermisclog.h"
#include "shell/kit/operatorsheet.h"

// The pages, built in tab order and destroyed in the reverse; a base of the sheet, so that they
// outlive the sheet's own end.
struct LogViewerPageSet {
    LogViewerPageSet(ConsoleContext& console, GameDataViewerHost& host)
        : accountView(console, host),
          accountLog(console, host),
          gameDataView(console, host),
          gameLog(console, host),
          opLog(console, host),
          miscLog(console, host) {}

    CFormViewerAccount accountView;
    CFormLogViewerAccount accountLog;
    CFormViewerChar gameDataView;
    CFormLogViewerChar gameLog;
    CFormLogViewerOP opLog;
    CFormLogViewerMiscLog miscLog;
};

class CFormLogViewerSheet : public LogViewerPageSet, public kit::OperatorSheet {
public:
    CFormLogViewerSheet(ConsoleContext& console, GameDataViewerHost& host);

    // Builds the windows of the first five pages, last first, so that their set-up has run
    // before the operator sees them, and leaves the first tab on view.
    void ActivatePages();
};
