#include "logs/formlogviewer.h"

#include "foundation/script/serverinfo.h"
#include "logs/logviewer/formlogviewersheet.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/itemopener.h"

namespace {

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Log viewer", ui::Flag::Wide},
    {CFormLogViewer::IDC_SERVER, ui::Kind::DropList, "Server"},
    {CFormLogViewer::IDC_SHEET, ui::Kind::Frame, "", ui::Flag::Wide},
};

}  // namespace

CFormLogViewer::CFormLogViewer(ConsoleContext& context)
    : WorldChoiceForm(context, ToolKey::kLogViewer) {}

CFormLogViewer::~CFormLogViewer() = default;

std::span<const ui::ControlSpec> CFormLogViewer::ControlTable() const { return kControls; }

void CFormLogViewer::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormLogViewerSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivatePages();
    FillWorlds();
}

void CFormLogViewer::OpenItem(int worldPosition, std::uint64_t itemKey) {
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(worldPosition, itemKey);
}

void CFormLogViewer::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->gameDataView.ApplyOperatorLevel(level);
}
