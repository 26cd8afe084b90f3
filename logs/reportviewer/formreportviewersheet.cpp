#include "logs/reportviewer/formreportviewersheet.h"

CFormReportViewerSheet::CFormReportViewerSheet(ConsoleContext& console, ReportViewerHost& host)
    : ReportViewerPageSet(console, host), ui::PropertySheet("Report Viewer Sheet") {
    AddPage(list);
    AddPage(data);
}

void CFormReportViewerSheet::ActivatePages() {
    SetActivePage(data);
    SetActivePage(list);
}
