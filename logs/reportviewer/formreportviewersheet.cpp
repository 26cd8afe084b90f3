/*
 * Builds the sheet with the list page as the first tab and the data page second.
 */
#include "logs/reportviewer/formreportviewersheet.h"

CFormReportViewerSheet::CFormReportViewerSheet(ConsoleContext& console, ReportViewerHost& host)
    : ReportViewerPageSet(console, host), kit::OperatorSheet("Report Viewer Sheet") {
    AddPage(list);
    AddPage(data);
}
