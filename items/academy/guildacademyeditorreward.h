// The "Reward" page of the guild academy editor: the chosen academy's rewards by level.
#pragma once

#include <vector>

#include "foundation/db/guildacademyrows.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class GuildAcademyEditorReward : public kit::OperatorPage {
public:
    static constexpr int IDC_REWARDS = 1618;

    explicit GuildAcademyEditorReward(ConsoleContext& console);

    void ShowRewards(const std::vector<GuildAcademyRewardRecord>& rewards);
    void ForgetOperatorWork() override { ShowRewards({}); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
};
