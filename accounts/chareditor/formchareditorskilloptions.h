// The skill page's "Skill Options" dialog: shows a skill's name and lets the operator change
// its experience.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

class FormCharEditorSkillOptions : public ui::Dialog {
public:
    static constexpr int IDC_EXP = 1454, IDC_NAME = 1455;

    FormCharEditorSkillOptions() : ui::Dialog("Skill Options") {}

    std::int32_t m_experience = 0;
    std::string m_name;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
};
