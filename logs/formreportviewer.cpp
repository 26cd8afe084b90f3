#include "logs/formreportviewer.h"

#include "foundation/script/texttable.h"
#include "logs/reportviewer/formreportviewersheet.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/worldlink.h"

namespace {

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Report / Prison Viewer", ui::Flag::Wide},
    {CFormReportViewer::IDC_SERVER, ui::Kind::DropList, "Server"},
    {CFormReportViewer::IDC_SHEET, ui::Kind::Frame, "", ui::Flag::Wide},
};

}  // namespace

CFormReportViewer::CFormReportViewer(ConsoleContext& context)
    : WorldChoiceForm(context, ToolKey::kReportViewer) {}

CFormReportViewer::~CFormReportViewer() = default;

std::span<const ui::ControlSpec> CFormReportViewer::ControlTable() const { return kControls; }

void CFormReportViewer::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormReportViewerSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivatePages();
    FillWorlds();
}

CAccountLogDB* CFormReportViewer::AttachAccountLogDB(int position) {
    return ConnectWorldDB(Context(), &WorldConnector::ConnectAccountLogDB, m_db, m_connectedWorld,
                          position)
               ? &m_db
               : nullptr;
}

void CFormReportViewer::OpenReport(const ReportRecord& report, int position) {
    m_sheet->data.ShowReport(report, position);
    m_sheet->SetActivePage(m_sheet->data);
}

void CFormReportViewer::RefreshReports() { m_sheet->list.Refresh(); }

void CFormReportViewer::ApplyOperatorLevel(std::uint8_t level) {
    m_sheet->data.ApplyOperatorLevel(level);
}
