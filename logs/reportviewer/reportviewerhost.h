// What the report viewer's pages may ask of their form: the chosen world, the account-log
// database of a world, and opening a listed report on the data page.
#pragma once

#include "logs/logviewer/logviewerhost.h"
#include "shell/kit/world.h"

class CAccountLogDB;
struct ReportRecord;

class ReportViewerHost : public LogViewerHost {
public:
    // The form's account-log database, connected for the world; null after Msg text 11. Msg
    // text 10 when it had to connect.
    virtual CAccountLogDB* AccountLogDB(kit::World world) = 0;
    // Shows the report, listed from the world, on the data page and brings that page up.
    virtual void OpenReport(const ReportRecord& report, kit::World world) = 0;
};
