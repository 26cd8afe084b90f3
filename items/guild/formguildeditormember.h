// The guild editor's member page: lists the guild's members, shows one, writes its experience
// ratio at once, has the world's manager server take a grade change before the database is
// written, and removes a member from the guild.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/dbrecords.h"
#include "foundation/db/oplogrecord.h"
#include "items/guild/guildeditorhost.h"
#include "items/guild/guildgradesession.h"
#include "platform/ui/notify.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormGuildEditorMember : public kit::OperatorPage, public CGuildGradeSession::Listener {
public:
    static constexpr int IDC_CHAR_NO = 1409, IDC_CHAR_ID = 1410, IDC_CLASS = 1411, IDC_LEVEL = 1412,
                         IDC_JOIN_DATE = 1413, IDC_GRADE = 1377, IDC_EXP_RATIO = 1414,
                         IDC_LOGIN_ZONE = 1415, IDC_INTRO = 1373, IDC_LIST = 1416, IDC_APPLY = 1293,
                         IDC_DELETE = 1408;
    static constexpr std::uint16_t kChangeType = OpLogType(161, 10),
                                   kDeleteType = OpLogType(161, 12);
    // The manager server's answers to a grade change.
    static constexpr std::uint16_t kGradeChanged = 5504, kInvalidGuild = 5505, kNotMember = 5506,
                                   kGradeMismatch = 5507;
    static constexpr int kGrades = 7;

    CFormGuildEditorMember(ConsoleContext& console, GuildEditorHost& host);

    // Lists the members; none empties the page. A grade change still waiting for the manager
    // server's answer stays with its session: it was sent for its guild's world, and is written
    // there once taken.
    void ShowMembers(const std::vector<GuildMemberRecord>* members);
    void ForgetOperatorWork() override { ShowMembers(nullptr); }

    void OnApply();
    void OnDelete();
    void OnGradeResult(const GuildGradeChange& change, std::uint16_t result) override;

    // The character number of the member whose details are shown; 0 none.
    std::uint32_t SelectedCharNo() const;
    bool Waiting() const { return m_manager.Waiting(); }
    static std::string GradeName(std::uint8_t grade);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void OnClick(const ui::Notify& notify);
    void OnKey(const ui::Notify& notify);
    void ShowDetails(int row);
    void ClearDetails();
    const GuildMemberRecord* Selected() const;
    void WriteGrade(const GuildGradeChange& change);
    // Writes the record of an action on the member of that character number in the world.
    void WriteMemberAction(kit::World world, OpLogRecord record, std::uint32_t charNo);
    GuildEditorHost& m_host;
    // The member whose details are shown, by its position in the host's member rows.
    int m_selected = -1;
    int m_lastRow = -1, m_lastColumn = -1;
    int m_grade = -1;
    std::uint16_t m_expRatio = 0;
    CGuildGradeSession m_manager;
};
