#include "logs/formreportviewer.h"

#include "foundation/script/texttable.h"
#include "logs/reportviewer/formreportviewersheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

constexpr MsgRow kConnectedRow = 10, kConnectFailedRow = 11;

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Report / Prison Viewer", ui::Flag::Wide},
    {CFormReportViewer::IDC_SERVER, ui::Kind::DropList, "Server"},
    {CFormReportViewer::IDC_SHEET, ui::Kind::Frame, "", ui::Flag::Wide},
};

}  // namespace

CFormReportViewer::CFormReportViewer(ConsoleContext& context)
    : CToolForm(context, ToolKey::kReportViewer) {}

CFormReportViewer::~CFormReportViewer() = default;

std::span<const ui::ControlSpec> CFormReportViewer::ControlTable() const { return kControls; }

void CFormReportViewer::DoDataExchange(ui::DataExchange& dx) {
    dx.ComboIndex(IDC_SERVER, m_worldIndex);
}

void CFormReportViewer::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormReportViewerSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivatePages();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
}

int CFormReportViewer::WorldPosition() {
    UpdateData(true);
    return m_worldIndex;
}

std::string CFormReportViewer::WorldName() {
    const ui::ComboCtrl& worlds = Combo(IDC_SERVER);
    const int index = worlds.GetCurSel();
    return index < 0 ? std::string() : worlds.GetLBText(index);
}

CAccountLogDB* CFormReportViewer::AttachAccountLogDB(int position) {
    if (position == m_connectedWorld && m_db.IsConnected()) return &m_db;
    if (Context().worlds.ConnectAccountLogDB(m_db, position) != 0) {
        m_connectedWorld = -1;
        ShowRow(kConnectFailedRow, 1);
        return nullptr;
    }
    m_connectedWorld = position;
    ShowRow(kConnectedRow);
    return &m_db;
}

void CFormReportViewer::OpenReport(const ReportRecord& report, int position) {
    m_sheet->data.ShowReport(report, position);
    m_sheet->SetActivePage(m_sheet->data);
}

void CFormReportViewer::RefreshReports() { m_sheet->list.Refresh(); }

void CFormReportViewer::ApplyOperatorLevel(std::uint8_t level) {
    m_sheet->data.ApplyOperatorLevel(level);
}
