// The "Data" page of the report viewer: shows one player report with its chat log, and stores
// the operator's dealing with it, the result and the GM comment, through the database of the
// world the report was listed from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/logrows.h"
#include "logs/reportviewer/reportviewerhost.h"
#include "shell/kit/loaded.h"
#include "shell/kit/operatorpage.h"

class CFormReportViewerData : public kit::OperatorPage {
public:
    static constexpr int IDC_REPORT_NO = 1423, IDC_REPORTER_NO = 1424, IDC_REPORTER_ID = 1425,
                         IDC_HARMER_ID = 1426, IDC_DATE = 1427, IDC_TYPE = 1428, IDC_RESULT = 1429,
                         IDC_COMMENT = 1430, IDC_REASON = 1431, IDC_CHAT = 1432, IDC_APPLY = 1293,
                         IDC_DELETE = 1408;

    CFormReportViewerData(ConsoleContext& console, ReportViewerHost& host);

    // Shows the report, listed from the world; Apply deals with it from now on. With none shown,
    // Apply deals with report number 0 in the chosen world.
    void ShowReport(const ReportRecord& report, kit::World world);
    void OnBnClickedApply();
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the controls; Apply deals with nothing until a report is shown again.
    void ForgetOperatorWork() override;

    // The chat log's lines, each ended by "\r\n": a line ends at a newline or zero byte, or
    // where the log ends; empty lines are dropped; a double-byte character is never split.
    static std::string ChatLogText(const std::vector<std::uint8_t>& chatLog);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // Why the dealing the controls show may not be stored, for the message list; empty when
    // it may.
    std::string Refusal() const;

    ReportViewerHost& m_host;
    // The report on view as its world's database has it, with the world it was listed from, and
    // as the controls show it.
    kit::Loaded<ReportRecord> m_loaded;
    ReportRecord m_shown;
};
