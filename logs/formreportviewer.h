// The report and prison viewer tool form: the world whose player reports its pages search and
// deal with, the account-log database both pages use, and the sheet of its pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/db/dbobject.h"
#include "logs/reportviewer/reportviewerhost.h"
#include "logs/worldchoiceform.h"
#include "shell/kit/toolkeys.h"

class CFormReportViewerSheet;

class CFormReportViewer : public WorldChoiceForm<ReportViewerHost> {
public:
    explicit CFormReportViewer(ConsoleContext& context);
    ~CFormReportViewer() override;

    CAccountLogDB* AttachAccountLogDB(int position) override;
    void OpenReport(const ReportRecord& report, int position) override;
    void RefreshReports() override;
    void ApplyOperatorLevel(std::uint8_t level) override;

    CFormReportViewerSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;

private:
    // The database outlives the pages that use it.
    CAccountLogDB m_db;
    // The world position the database is connected for; -1 none.
    int m_connectedWorld = -1;
    std::unique_ptr<CFormReportViewerSheet> m_sheet;
};
