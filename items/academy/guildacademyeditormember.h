// The "Member" page of the guild academy editor: the chosen academy's members and graduates.
#pragma once

#include <vector>

#include "foundation/db/guildacademyrows.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class GuildAcademyEditorMember : public kit::OperatorPage {
public:
    static constexpr int IDC_MEMBERS = 1416, IDC_GRADUATES = 1417;

    explicit GuildAcademyEditorMember(ConsoleContext& console);

    void ShowMembers(const std::vector<GuildAcademyMemberRecord>& members,
                     const std::vector<GuildAcademyGraduateRecord>& graduates);
    void ForgetOperatorWork() override { ShowMembers({}, {}); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
};
