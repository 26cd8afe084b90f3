/*
 * Builds the page's control table as the console's without the reset-power control, and carries
 * the earlier reset: it counts the empowered skills of the shown record, asks for confirmation,
 * resets them all in one stored-procedure call on the database the character was loaded from, logs
 * the action on success, shows the outcome and reloads the character.
 */
#include "earlier/forms/earlierskillpage.h"

#include <algorithm>

#include "earlier/db/sqlpskill.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "shell/kit/formitemdelete.h"

namespace {

// A skill counts as empowered when any of its bytes is not zero.
bool IsEmpowered(const CharacterSkillRow& skill) {
    return std::ranges::any_of(skill.bytes, [](std::uint8_t power) { return power != 0; });
}

}  // namespace

EarlierSkillPage::EarlierSkillPage(ConsoleContext& console, CharEditorHost& host)
    : CFormCharEditorSkill(console, host), m_host(host) {
    // Copied once at construction; ControlTable hands out this copy.
    for (const ui::ControlSpec& control : CFormCharEditorSkill::ControlTable())
        if (control.id != IDC_RESET_POWER) m_controls.push_back(control);
}

void EarlierSkillPage::OnBnClickedResetSkillPower() {
    const CharacterSkillList* skills = ShownRecord();
    if (!skills) {
        ShowLine("No Skill Info.", 1);
        return;
    }
    // The same count goes into the question, the logged action and every line shown.
    const int empowered = static_cast<int>(std::ranges::count_if(skills->rows, IsEmpowered));
    if (empowered == 0) {
        ShowLine("No empower skill.", 0);
        return;
    }
    CFormItemDelete confirm;
    confirm.m_strCaption = "Reset";
    confirm.m_strQuestion = FormatText("%d skill(s) empower, reset it ?", empowered);
    // An answer of 2 ends here with nothing changed and nothing reloaded.
    if (confirm.DoModal(this) == 2) return;
    const std::uint32_t charNo = skills->charNo;
    // The character's own world, whichever world the editor's list shows now.
    CGameDB* db = m_host.LoadedCharDB();
    // Without a database the handler returns with no line and no reload.
    if (!db) return;
    if (Earlier::CSQLPSkill().p_Skill_ResetPower(*db, charNo)) {
        // Logged only when the reset call succeeds.
        Console().actions.Write(
            m_host.ActionRecord(m_host.LoadedWorld(), kResetPowerType,
                                FormatText("All %d empower skill(s) reset.", empowered)),
            OpLogKind::kAll);
        ShowLine(FormatText("All %d empower skill(s) reset done.", empowered),
                                      0);
    } else {
        ShowLine(
            FormatText("ERROR - All %d empower skill(s) reset failed.", empowered), 1);
    }
    // Reloaded after a failure as well as after a success.
    m_host.ReloadCharacter();
}

std::unique_ptr<CFormCharEditorSkill> MakeEarlierSkillPage(ConsoleContext& console,
                                                           CharEditorHost& host) {
    return std::make_unique<EarlierSkillPage>(console, host);
}
