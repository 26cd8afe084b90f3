/*
 * Lays out the report and prison viewer form as a title, the world drop-down and a frame for the
 * page sheet. On first update the sheet is created in that frame and all its pages activated
 * before the worlds are listed. An opened report is shown on the data page.
 */
#include "logs/formreportviewer.h"

#include "foundation/script/texttable.h"
#include "shell/kit/formhelpers.h"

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
    m_sheet->ActivateAll();
    FillWorlds();
}

void CFormReportViewer::OpenReport(const ReportRecord& report, kit::World world) {
    // The report goes to the data page before that page is made active, so it already shows the
    // report when brought forward.
    m_sheet->data.ShowReport(report, world);
    m_sheet->SetActivePage(m_sheet->data);
}
