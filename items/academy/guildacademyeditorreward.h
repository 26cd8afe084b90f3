// The "Reward" page of the guild academy editor: the chosen academy's rewards by level.
#pragma once

#include <vector>

#include "foundation/db/guildacademyrows.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

class GuildAcademyEditorReward : public ui::Page {
public:
    static constexpr int IDC_REWARDS = 1618;

    explicit GuildAcademyEditorReward(ConsoleContext& console);

    void ShowRewards(const std::vector<GuildAcademyRewardRecord>& rewards);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;

private:
    ConsoleContext& m_console;
};
