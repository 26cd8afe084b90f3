/*
 * Adds the six pages as tabs in their member order, then activates five of them.
 */
#include "logs/logviewer/formlogviewersheet.h"

CFormLogViewerSheet::CFormLogViewerSheet(ConsoleContext& console, GameDataViewerHost& host)
    : LogViewerPageSet(console, host), kit::OperatorSheet("Log Viewer Sheet") {
    for (kit::OperatorPage* page : std::initializer_list<kit::OperatorPage*>{
             &accountView, &accountLog, &gameDataView, &gameLog, &opLog, &miscLog})
        AddPage(*page);
}

void CFormLogViewerSheet::ActivatePages() {
    // The misc logs page is left out of activation.
    for (ui::Page* page : std::initializer_list<ui::Page*>{&opLog, &gameLog, &gameDataView,
                                                           &accountLog, &accountView})
        SetActivePage(*page);
}
