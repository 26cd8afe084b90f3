// The earlier program's skill page of the character editor: the console's page without the
// "Reset skill power" button. Its handler table still holds, under that button's id, the
// earlier command that resets every empowered skill of the character in one call; with no
// such control on the page, nothing reaches it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "accounts/chareditor/formchareditorskill.h"
#include "platform/ui/controlspec.h"

class EarlierSkillPage : public CFormCharEditorSkill {
public:
    static constexpr std::uint16_t kResetPowerType = 31246;

    EarlierSkillPage(ConsoleContext& console, CharEditorHost& host);

    // Resets the powers of every empowered skill of the shown character, in the world it was
    // loaded from, after a confirmation, and loads the character again.
    void OnBnClickedResetSkillPower();
    void OnResetPower() override { OnBnClickedResetSkillPower(); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return m_controls; }

private:
    CharEditorHost& m_host;
    std::vector<ui::ControlSpec> m_controls;
};

std::unique_ptr<CFormCharEditorSkill> MakeEarlierSkillPage(ConsoleContext& console,
                                                           CharEditorHost& host);
