/*
 * Lays out the log viewer form as a title, the world drop-down and a frame that the page sheet
 * fills. On first update the sheet is created inside that frame and its pages activated before the
 * worlds are listed. Item openings go on to the item editor form.
 */
#include "logs/formlogviewer.h"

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

void CFormLogViewer::OpenItem(kit::World world, std::uint64_t itemKey) {
    // Nothing opens when ToolFormOf finds no item editor form that opens items.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(world, itemKey);
}
