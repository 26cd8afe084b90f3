// The "Ranking" page of the guild academy editor: every academy of the world with its figures.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/db/guildacademyrows.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class GuildAcademyEditorList : public kit::OperatorPage {
public:
    static constexpr int IDC_RANKING = 1564;

    explicit GuildAcademyEditorList(ConsoleContext& console);

    void ShowRanking(const std::vector<GuildAcademyRecord>& academies,
                     const std::map<std::int32_t, std::string>& guildNames);
    void ForgetOperatorWork() override { ShowRanking({}, {}); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
};
