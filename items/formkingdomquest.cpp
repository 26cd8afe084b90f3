/*
 * Hosts the kingdom-quest sheet under a server combo. The combo position becomes m_world, which
 * the Set page reads through ChosenWorld. OnToolInitialUpdate builds the sheet from the page that
 * MakeSetPage returns, then fills the combo and takes its first world. Level changes and
 * forgetting work are passed to the sheet once it exists.
 */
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
    m_sheet = std::make_unique<CFormKingdomQuestSheet>(MakeSetPage());
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    // The combo shows the first world, which a refresh asks without a choice.
    if (Combo(IDC_SERVER).GetCount() > 0) OnCbnSelchangeServer();
}

// This is virtual and called from OnToolInitialUpdate rather than the constructor, so an override
// in a derived form takes effect.
std::unique_ptr<CFormKingdomQuestSet> CFormKingdomQuest::MakeSetPage() {
    return std::make_unique<CFormKingdomQuestSet>(Context(), *this);
}

void CFormKingdomQuest::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormKingdomQuest::OnCbnSelchangeServer);
}

// Only stores the position; the Set page asks for it when it needs it.
void CFormKingdomQuest::OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

// Does nothing before the sheet is built.
void CFormKingdomQuest::ForgetOperatorWork() {
    if (m_sheet) m_sheet->ForgetOperatorWork();
}

void CFormKingdomQuest::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}
