/*
 * Builds the event editor tool form: a caption, a world drop list and a frame that the operator
 * sheet takes over. At the first update it creates the sheet with its one settings page inside
 * that frame and fills the world list from the console's server information.
 */
#include "items/formeventeditor.h"

#include "platform/ui/comboctrl.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"

namespace {

using Form = CFormEventEditor;

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Event editor", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_SHEET, ui::Kind::Frame, "Propert sheet here", ui::Flag::Wide},
};

}  // namespace

CFormEventEditor::CFormEventEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kEventEditor) {}

CFormEventEditor::~CFormEventEditor() = default;

std::span<const ui::ControlSpec> CFormEventEditor::ControlTable() const { return kControls; }

void CFormEventEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<kit::OperatorSheet>("Event Editor Sheet");
    m_sheet->AddPage(m_set);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
}
