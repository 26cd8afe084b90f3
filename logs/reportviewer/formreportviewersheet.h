// The report viewer's tabbed sheet: the report list and the data page of one report.
#pragma once

#include "logs/reportviewer/formreportviewerdata.h"
#include "logs/reportviewer/formreportviewerlist.h"
#include "shell/kit/operatorsheet.h"

// The pages, built in tab order and destroyed in the reverse; a base of the sheet, so that they
// outlive the sheet's own end.
struct ReportViewerPageSet {
    ReportViewerPageSet(ConsoleContext& console, ReportViewerHost& host)
        : list(console, host), data(console, host) {}

    CFormReportViewerList list;
    CFormReportViewerData data;
};

class CFormReportViewerSheet : public ReportViewerPageSet, public kit::OperatorSheet {
public:
    CFormReportViewerSheet(ConsoleContext& console, ReportViewerHost& host);
};
