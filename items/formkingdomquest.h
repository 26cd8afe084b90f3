// The kingdom-quest editor tool form: the world chosen in its "Server" box and a sheet whose
// "Set" page does all the work with that world's World Manager.
#pragma once

#include <memory>

#include "items/kingdomquest/formkingdomquestset.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormKingdomQuestSheet;

class CFormKingdomQuest : public CToolForm, public CFormKingdomQuestSet::Host {
public:
    static constexpr int IDC_SERVER = 1073, IDC_SHEET = 1079;

    explicit CFormKingdomQuest(ConsoleContext& context);
    ~CFormKingdomQuest() override;

    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the quest list and the quest on view; the world stays chosen.
    void ForgetOperatorWork() override;

    kit::World ChosenWorld() const override { return m_world; }
    CFormKingdomQuestSheet& Sheet() const { return *m_sheet; }

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    // The "Set" page of the sheet; the earlier program's form makes the earlier one.
    virtual std::unique_ptr<CFormKingdomQuestSet> MakeSetPage();

private:
    void OnCbnSelchangeServer();

    std::unique_ptr<CFormKingdomQuestSheet> m_sheet;
    kit::World m_world;
};
