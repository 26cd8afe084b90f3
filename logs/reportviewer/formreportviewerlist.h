// The "Report List Viewer" page of the report viewer: searches the player reports of the chosen
// world with the log pages' filter, lists them, and opens one on the data page.
#pragma once

#include <string>
#include <vector>

#include "foundation/db/logrows.h"
#include "logs/logviewer/logquerypage.h"
#include "logs/reportviewer/reportviewerhost.h"

class CAccountLogDB;

class CFormReportViewerList : public CLogQueryPage {
public:
    static constexpr int IDC_VIEW = 1274, IDC_LIST = 1240;

    CFormReportViewerList(ConsoleContext& console, ReportViewerHost& host);

    // Opens the report of the last clicked row; nothing when no row of the list is chosen.
    void OnBnClickedView();
    // Opens the report of the row double-clicked outside its first column.
    void OnNMDblclkList(const ui::Notify& notify);
    void ForgetOperatorWork() override;

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override;
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    // The value combo offers the log types for the field "nType ".
    std::string PickField(int index, const std::string& text) override;

private:
    void OpenRow(int row);

    ReportViewerHost& m_reportHost;
    // The world of the search under way, and its database once attached.
    kit::World m_searchWorld;
    CAccountLogDB* m_db = nullptr;
    // The reports listed and the world they were found in; each list row's item data is its
    // report's position here.
    std::vector<ReportRecord> m_reports;
    kit::World m_reportsWorld;
};
