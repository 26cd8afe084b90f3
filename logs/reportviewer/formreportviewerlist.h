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
    // Searches the listed reports again, with their search's text and in their world.
    void Refresh();
    void ForgetOperatorWork() override;

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override;
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    // The report types and their meanings lie in the game's database: no field offers values.
    std::string PickField(int, const std::string& text) override { return text; }

private:
    void OpenRow(int row);

    ReportViewerHost& m_reportHost;
    // The world of the search under way, and its database once attached.
    kit::World m_searchWorld;
    CAccountLogDB* m_db = nullptr;
    // The reports listed, the world they were found in and the text that found them; each list
    // row's item data is its report's position here.
    std::vector<ReportRecord> m_reports;
    kit::World m_reportsWorld;
    std::string m_reportsWhere;
};
