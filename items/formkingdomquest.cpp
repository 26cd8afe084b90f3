#include "items/formkingdomquest.h"

#include "items/kingdomquest/formkingdomquestsheet.h"
#include "platform/ui/comboctrl.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"

namespace {

using Form = CFormKingdomQuest;

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Kingdom quest", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_SHEET, ui::Kind::Frame, "Propert sheet here", ui::Flag::Wide},
};

}  // namespace

CFormKingdomQuest::CFormKingdomQuest(ConsoleContext& context)
    : CToolForm(context, ToolKey::kKingdomQuest) {}

CFormKingdomQuest::~CFormKingdomQuest() = default;

std::span<const ui::ControlSpec> CFormKingdomQuest::ControlTable() const { return kControls; }

void CFormKingdomQuest::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormKingdomQuestSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
}

void CFormKingdomQuest::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->set.ApplyOperatorLevel(level);
}

int CFormKingdomQuest::WorldIndex() const { return Combo(IDC_SERVER).GetCurSel(); }
