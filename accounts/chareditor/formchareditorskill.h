// The character editor's skill page: lists the loaded character's skills and the skills its
// class may learn, and adds, deletes, edits the experience of and resets the powers of skills
// straight in the character database, with one action record per write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/dbrecords.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"

class CFormCharEditorSkill : public kit::OperatorPage {
public:
    static constexpr int IDC_SKILLS = 1165, IDC_KIND = 1453, IDC_LEARNABLE = 1167,
                         IDC_DELETE = 1147, IDC_ADV_DELETE = 1148, IDC_RESET_POWER = 1149,
                         IDC_ADD = 1092, IDC_ADV_ADD = 1093, IDC_APPLY = 1091,
                         IDC_USED_POINTS = 1591, IDC_REST_POINTS = 1592, IDC_PROPER_POINTS = 1593;
    static constexpr std::uint16_t kAddType = 31243, kDeleteType = 31244;
    // Passive skills carry their table id plus this in a character's skill id.
    static constexpr std::uint16_t kPassiveOffset = 30000;

    CFormCharEditorSkill(ConsoleContext& console, CharEditorHost& host);

    // The skills with the character's class; reset clears the learnable list too (a whole
    // load). Null after a failed load.
    void ShowSkills(const CharacterSkillList* skills, std::uint8_t characterClass, int reset);
    const CharacterSkillList* ShownRecord() const { return m_skills; }
    std::uint8_t Class() const { return m_class; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    // The name a skill id shows: the display name of its active or passive record, "NO DATA".
    static std::string SkillName(std::uint16_t skillId);

    void OnKindChanged();
    void OnAdd();
    void OnAdvAdd();
    void OnDelete();
    void OnAdvDelete();
    void OnSet();
    // The command of control 1149; an edition whose page lacks the control has its own.
    virtual void OnResetPower();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    enum class Added { kAdded, kFailed };
    bool ReadyToAdd();
    Added AddSkill(CGameDB& db, std::uint16_t skillId, bool notice);
    bool DeleteSkill(CGameDB& db, std::uint16_t skillId);
    bool Holds(std::uint16_t skillId) const;
    const CharacterSkillRow* EntryOf(int row) const;
    std::vector<std::uint16_t> Chain(std::uint16_t skillId, bool higher) const;
    void Record(std::uint16_t type, const char* action, std::uint16_t skillId);
    CharEditorHost& m_host;
    const CharacterSkillList* m_skills = nullptr;
    std::uint8_t m_class = 0;
    bool m_mayWrite = true;
};
