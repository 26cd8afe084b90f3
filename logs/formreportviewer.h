// The report and prison viewer tool form: the world whose player reports its pages search and
// deal with, the account-log database both pages use, and the sheet of its pages.
#pragma once

#include "foundation/db/dbobject.h"
#include "logs/reportviewer/formreportviewersheet.h"
#include "logs/reportviewer/reportviewerhost.h"
#include "logs/worldchoiceform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/worldlink.h"

class CFormReportViewer : public WorldChoiceForm<ReportViewerHost, CFormReportViewerSheet> {
public:
    explicit CFormReportViewer(ConsoleContext& context);
    ~CFormReportViewer() override;

    CAccountLogDB* AccountLogDB(kit::World world) override { return m_db.For(world); }
    void OpenReport(const ReportRecord& report, kit::World world) override;

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;

private:
    // The database outlives the pages that use it.
    kit::WorldLink<CAccountLogDB> m_db{Context(), &WorldConnector::ConnectAccountLogDB};
};
