/*
 * Lists the loaded character's skills and, for the chosen Active or Passive kind, the table skills
 * whose class mask admits the character's class. Add, Adv Add, Delete, Adv Delete, double-click
 * Set and Reset Power write straight through the host's loaded character database, and each one
 * checks m_mayWrite first. Each successful write also leaves one action record. Every command that
 * gets the database ends by asking the host to reload, except when an add or set fails. Skill rows
 * carry their index into the shown skill list as item data, and learnable rows carry a character
 * skill id, with passive ids raised by kPassiveOffset.
 */
#include "accounts/chareditor/formchareditorskill.h"

#include <algorithm>

#include "accounts/chareditor/formchareditorskilloptions.h"
#include "accounts/chareditor/skillpagefactory.h"
#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formitemdelete.h"
#include "shell/kit/localdatetime.h"
#include "shell/kit/sortlist.h"

namespace {

using Page = CFormCharEditorSkill;
using ui::Flag::NewRow;

// Row of the console's message list whose text is shown when the operator has selected nothing.
constexpr MsgRow kNothingSelectedRow = 253;
constexpr const char* kNoCharacter = "Input Character ID or Character No.";
// Byte offsets of the 32-bit class mask that ClassMayLearn reads: one within an active skill
// record, one within a passive view record.
constexpr std::size_t kActiveClassMask = 239, kPassiveViewClassMask = 342;

// The page's controls; it fills and reads its lists itself.
struct NoRecord {};
// The report lists take their columns as "name,width" pairs joined by ';'. No field is bound to a
// member, so this table only builds the controls.
constexpr kit::Field<NoRecord> kFields[] = {
    {Page::IDC_SKILLS, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide,
     "Type,40;ID,50;Name,120;Level,38;Exp,30;Write Time,116;Cool Time,60;Damage Power,60;"
     "SP Power,60;Keep Time Power,60;Cool Time Power,60"},
    {Page::IDC_KIND, ui::Kind::DropList, "", NewRow},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
    {Page::IDC_ADV_DELETE, ui::Kind::Button, "Adv Delete(with high level skills)"},
    {Page::IDC_RESET_POWER, ui::Kind::Button, "Reset skill power"},
    {Page::IDC_LEARNABLE, ui::Kind::ReportList, "", ui::Flag::MultiSelect | NewRow | ui::Flag::Wide,
     "ID,50;Name.,200"},
    {Page::IDC_ADD, ui::Kind::Button, "Add", NewRow},
    {Page::IDC_ADV_ADD, ui::Kind::Button, "Adv Add"},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply"},
    {Page::IDC_USED_POINTS, ui::Kind::Edit, "Used Skill Point", NewRow},
    {Page::IDC_REST_POINTS, ui::Kind::Edit, "Rest of Point"},
    {Page::IDC_PROPER_POINTS, ui::Kind::Edit, "Proper Point of This Character"},
};

// Built on the first call and shared by every call after it.
const kit::FieldTable<NoRecord>& Fields() {
    static const kit::FieldTable<NoRecord> table{kFields};
    return table;
}

// Ids from kPassiveOffset upward are passive: 30005 is passive and 5 is active.
bool IsPassive(std::uint16_t skillId) { return skillId >= Page::kPassiveOffset; }

// Removes the passive offset, so 30005 becomes passive table id 5; an active id comes back
// unchanged.
std::uint16_t TableId(std::uint16_t skillId) {
    return IsPassive(skillId) ? static_cast<std::uint16_t>(skillId - Page::kPassiveOffset)
                              : skillId;
}

// The whole write time in the C library's asctime form, without its closing line feed.
std::string WriteTimeText(std::uint64_t seconds) {
    return LocalTimeText(static_cast<std::int64_t>(seconds), "%a %b %e %H:%M:%S %Y");
}

// Tests bit (cls % 32) of the little-endian 32-bit mask at maskOffset. Class 3 reads bit 3, and
// class 35 reads bit 3 as well.
bool ClassMayLearn(const std::uint8_t* record, std::size_t maskOffset, std::uint8_t cls) {
    return (ReadU32le(record + maskOffset) >> (cls % 32) & 1u) != 0;
}

}  // namespace

CFormCharEditorSkill::CFormCharEditorSkill(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Skill", console), m_host(host) {}

std::unique_ptr<CFormCharEditorSkill> MakeCurrentSkillPage(ConsoleContext& console,
                                                           CharEditorHost& host) {
    return std::make_unique<CFormCharEditorSkill>(console, host);
}

std::span<const ui::ControlSpec> CFormCharEditorSkill::ControlTable() const {
    return Fields().Controls();
}

void CFormCharEditorSkill::ConnectHandlers() {
    On(IDC_KIND, ui::Event::SelChange, &CFormCharEditorSkill::OnKindChanged);
    On(IDC_ADD, ui::Event::Clicked, &CFormCharEditorSkill::OnAdd);
    On(IDC_ADV_ADD, ui::Event::Clicked, &CFormCharEditorSkill::OnAdvAdd);
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorSkill::OnDelete);
    On(IDC_ADV_DELETE, ui::Event::Clicked, &CFormCharEditorSkill::OnAdvDelete);
    On(IDC_RESET_POWER, ui::Event::Clicked, &CFormCharEditorSkill::OnResetPower);
    On(IDC_SKILLS, ui::Event::DblClick, &CFormCharEditorSkill::OnSet);
    // A sort only reorders the rows; EntryOf still finds each row's skill through its item data.
    On(IDC_SKILLS, ui::Event::ColumnClick, [this](const ui::Notify& notify) {
        Console().sortList.SortColumn(List(IDC_SKILLS), notify.column);
    });
}

void CFormCharEditorSkill::OnInitDialog() {
    // The order matters: OnKindChanged reads selection 0 as active and 1 as passive.
    Console().sortList.FillComboBox(Combo(IDC_KIND), "Active;Passive");
}

void CFormCharEditorSkill::ApplyOperatorLevel(std::uint8_t level) {
    // Only the listed buttons follow the level. HasItem skips any id the built page has no control
    // for.
    m_mayWrite = MayWriteUngated(level);
    for (int id : {IDC_APPLY, IDC_ADD, IDC_DELETE, IDC_ADV_ADD, IDC_ADV_DELETE, IDC_RESET_POWER})
        if (HasItem(id)) EnableItem(id, m_mayWrite);
}

std::string CFormCharEditorSkill::SkillName(std::uint16_t skillId) {
    const SkillTable& table = IsPassive(skillId) ? g_SkillTables.passive : g_SkillTables.active;
    const std::uint8_t* record = table.Get(TableId(skillId));
    return record ? GameTextToUtf8(table.DisplayName(record)) : "NO DATA";
}

void CFormCharEditorSkill::ShowSkills(const CharacterSkillList* skills, std::uint8_t characterClass,
                                      int reset) {
    // A whole load also drops the kind choice and the learnable list, because that list was built
    // for the previous class.
    if (reset) {
        Combo(IDC_KIND).SetCurSel(-1);
        List(IDC_LEARNABLE).DeleteAllItems();
    }
    ui::ReportList& list = List(IDC_SKILLS);
    list.DeleteAllItems();
    // Class and pointer are stored even when skills is null. After a failed load m_skills is
    // therefore null, and the add and delete commands refuse to run.
    m_class = characterClass;
    m_skills = skills;
    if (!skills) return;
    for (std::size_t i = 0; i < skills->rows.size(); ++i) {
        const CharacterSkillRow& s = skills->rows[i];
        // Columns follow the list's header: value2 as Level, value3 as Exp, value4 as write time,
        // value5 as Cool Time, then the four power bytes.
        const int row = list.AddRow(
            {IsPassive(s.skillId) ? "Pas" : "Act", std::to_string(TableId(s.skillId)),
             SkillName(s.skillId), std::to_string(s.value2), std::to_string(s.value3),
             WriteTimeText(s.value4), std::to_string(s.value5), std::to_string(s.bytes[0]),
             std::to_string(s.bytes[1]), std::to_string(s.bytes[2]), std::to_string(s.bytes[3])});
        // Item data is the row's index into skills->rows, so it survives column sorts; EntryOf
        // checks it against the list size.
        list.SetItemData(row, i);
    }
}

void CFormCharEditorSkill::OnKindChanged() {
    // Until ShowSkills has stored a non-zero class, the learnable list is left exactly as it is.
    if (m_class == 0) return;
    ui::ReportList& list = List(IDC_LEARNABLE);
    list.DeleteAllItems();
    const int kind = Combo(IDC_KIND).GetCurSel();
    // A kind of -1, as after a reset, leaves the freshly emptied list empty.
    if (kind == 0) {
        const TvdFile& file = g_SkillTables.active.File();
        for (std::uint32_t i = 0; i < file.RecordCount(); ++i) {
            const std::uint8_t* record = file.GetRecord(i);
            if (!ClassMayLearn(record, kActiveClassMask, m_class)) continue;
            const std::uint16_t id = ReadU16le(record);
            const int row = list.AddRow(
                {std::to_string(id), GameTextToUtf8(g_SkillTables.active.DisplayName(record))});
            // Active rows carry the plain table id, which IsPassive reads as active.
            list.SetItemData(row, id);
        }
    } else if (kind == 1) {
        // The view table may hold fewer records than the passive table: read only what it has.
        const TvdFile& view = g_SkillTables.passiveView.File();
        const std::uint32_t count =
            std::min(g_SkillTables.passive.RecordCount(), view.RecordCount());
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint8_t* record = view.GetRecord(i);
            if (!ClassMayLearn(record, kPassiveViewClassMask, m_class)) continue;
            const std::uint16_t id = ReadU16le(record);
            const std::uint8_t* passive = g_SkillTables.passive.Get(id);
            const int row = list.AddRow(
                {std::to_string(id),
                 passive ? GameTextToUtf8(g_SkillTables.passive.DisplayName(passive)) : "NoName"});
            // Passive rows carry the id plus kPassiveOffset, so AddSkill and Chain treat them as
            // passive: table id 7 is stored as 30007.
            list.SetItemData(row, static_cast<std::uintptr_t>(id) + kPassiveOffset);
        }
    }
}

// Both add commands rely on this check for a non-null m_skills and at least one selected learnable
// row; OnAdvAdd's [0] depends on it.
bool CFormCharEditorSkill::ReadyToAdd() {
    if (!m_skills) {
        ShowLine(kNoCharacter, 1);
        return false;
    }
    if (List(IDC_LEARNABLE).GetSelectedCount() == 0) {
        ShowLine(Console().texts.Msg.GetText(kNothingSelectedRow), 1);
        return false;
    }
    return true;
}

CFormCharEditorSkill::Added CFormCharEditorSkill::AddSkill(CGameDB& db, std::uint16_t skillId,
                                                           bool notice) {
    const std::string name = SkillName(skillId);
    // Passive skills go through the passive call with zeroed extra values. Active ones are written
    // as a full record with value3 set to 1, the field that OnSet fills from the Level column, and
    // the current time.
    if (IsPassive(skillId)) {
        if (!db.skill.p_Skill_SetPassive(db, {m_skills->charNo, skillId, 0, 0})) {
            ShowLine(FormatText("ERROR - Skill '%s' Add failed or already learned.( DB-write error ).",
                           name.c_str()),
                1);
            return Added::kFailed;
        }
    } else {
        SkillRecord record;
        record.charNo = m_skills->charNo;
        record.skillId = skillId;
        record.value3 = 1;
        record.value5 = static_cast<std::uint64_t>(std::time(nullptr));
        if (!db.skill.p_Skill_Set(db, record)) {
            ShowLine(FormatText("ERROR - Skill '%s' Add failed or already learned( DB-write error ).",
                           name.c_str()),
                1);
            return Added::kFailed;
        }
    }
    ShowLine(FormatText("OK - Skill '%s' Added.", name.c_str()), 0);
    // Only plain Add asks for the notice, and it is shown only for passive skills; Adv Add passes
    // false.
    if (notice && IsPassive(skillId))
        ShowLine("NOTICE - 방금 배운 패시브 스킬은 선행스킬을 이미 배웠으면 수작업으로 지우기바람. "
            "현 코딩중",
            1);
    // Only a successful write gets as far as the action record.
    Record(kAddType, "Add Skill", skillId);
    return Added::kAdded;
}

void CFormCharEditorSkill::OnAdd() {
    if (!m_mayWrite || !ReadyToAdd()) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const ui::ReportList& list = List(IDC_LEARNABLE);
    // Rows are added in selection order. The first failure returns at once: earlier adds stay in
    // the database and the reload is skipped.
    for (int row : list.GetSelectedRows())
        if (AddSkill(*db, static_cast<std::uint16_t>(list.GetItemData(row)), true) ==
            Added::kFailed)
            return;
    m_host.ReloadSkills();
}

void CFormCharEditorSkill::OnAdvAdd() {
    if (!m_mayWrite || !ReadyToAdd()) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const ui::ReportList& list = List(IDC_LEARNABLE);
    // Only the first selected learnable row counts; ReadyToAdd has made sure there is one.
    const auto skillId = static_cast<std::uint16_t>(list.GetItemData(list.GetSelectedRows()[0]));
    // The chain is the skill followed by its lower levels, and skills already held are skipped. If
    // the character holds one level of a three-skill chain, only the other two are added.
    for (std::uint16_t id : Chain(skillId, false))
        if (!Holds(id) && AddSkill(*db, id, false) == Added::kFailed) return;
    m_host.ReloadSkills();
}

// The skill, then the skills after it (higher) or before it (lower), as character skill ids.
std::vector<std::uint16_t> CFormCharEditorSkill::Chain(std::uint16_t skillId, bool higher) const {
    const bool passive = IsPassive(skillId);
    const SkillTable& table = passive ? g_SkillTables.passive : g_SkillTables.active;
    std::vector<const std::uint8_t*> records;
    if (higher)
        table.HigherLevels(TableId(skillId), records);
    else
        table.LowerLevels(TableId(skillId), records);
    // The chain starts with the given id. The table returns table ids, so passive ones get
    // kPassiveOffset added back before being stored.
    std::vector<std::uint16_t> chain{skillId};
    for (const std::uint8_t* record : records)
        chain.push_back(
            static_cast<std::uint16_t>(ReadU16le(record) + (passive ? kPassiveOffset : 0)));
    return chain;
}

bool CFormCharEditorSkill::Holds(std::uint16_t skillId) const {
    // A linear search. Callers have already made sure m_skills is set, through ReadyToAdd or
    // OnAdvDelete's own check.
    return std::ranges::any_of(m_skills->rows,
                               [&](const CharacterSkillRow& r) { return r.skillId == skillId; });
}

const CharacterSkillRow* CFormCharEditorSkill::EntryOf(int row) const {
    const ui::ReportList& list = List(IDC_SKILLS);
    // Gives null when no list is shown, when the row is out of range, or when the row's item data
    // lies past the skill list's end.
    if (!m_skills || row < 0 || row >= list.GetItemCount()) return nullptr;
    const std::uintptr_t entry = list.GetItemData(row);
    return entry < m_skills->rows.size() ? &m_skills->rows[entry] : nullptr;
}

bool CFormCharEditorSkill::DeleteSkill(CGameDB& db, std::uint16_t skillId) {
    if (!db.skill.p_Skill_Del(db, m_skills->charNo, skillId)) return false;
    Record(kDeleteType, "Delete Skill", skillId);
    return true;
}

void CFormCharEditorSkill::OnDelete() {
    if (!m_mayWrite) return;
    if (!m_skills) {
        ShowLine("No Skill Info.", 1);
        return;
    }
    ui::ReportList& list = List(IDC_SKILLS);
    std::vector<int> rows = list.GetSelectedRows();
    if (rows.empty()) return;
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", static_cast<int>(rows.size()));
    if (confirm.DoModal(this) == 2) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    std::string stop;
    int deleted = 0;
    // Rows are deleted from the bottom up, so DeleteItem never shifts a row still waiting its
    // turn. With rows 2 and 5 selected, row 5 goes first and row 2 keeps its index.
    std::ranges::sort(rows, std::greater<>());
    for (int row : rows) {
        const CharacterSkillRow* entry = EntryOf(row);
        // An unmapped row or a failed delete stops the run; rows already deleted stay deleted.
        if (!entry) {
            stop = FormatText("Skill #%d delete error, stopped", row);
            break;
        }
        if (!DeleteSkill(*db, entry->skillId)) {
            stop = FormatText("Skill %s(%d) delete error, stopped",
                              SkillName(entry->skillId).c_str(), entry->skillId);
            break;
        }
        list.DeleteItem(row);
        ++deleted;
    }
    if (!stop.empty()) ShowLine(stop, 1);
    // The whole character is reloaded even after a stop. The count that follows covers only the
    // rows deleted before the stop.
    m_host.ReloadCharacter();
    ShowLine(FormatText("%d skill(s) deleted ok.", deleted), 0);
}

void CFormCharEditorSkill::OnAdvDelete() {
    if (!m_mayWrite) return;
    if (!m_skills) {
        ShowLine(kNoCharacter, 1);
        return;
    }
    const std::vector<int> rows = List(IDC_SKILLS).GetSelectedRows();
    if (rows.empty()) {
        ShowLine(Console().texts.Msg.GetText(kNothingSelectedRow), 1);
        return;
    }
    // Only the first selected row counts. The chain runs from it upward through its higher levels,
    // and only the levels the character holds are deleted, stopping at the first failure.
    const CharacterSkillRow* entry = EntryOf(rows[0]);
    if (!entry) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    for (std::uint16_t id : Chain(entry->skillId, true)) {
        if (!Holds(id)) continue;
        if (!DeleteSkill(*db, id)) {
            ShowLine(FormatText("Skill %s(%d) delete error, stopped", SkillName(id).c_str(), id), 1);
            break;
        }
    }
    m_host.ReloadSkills();
}

void CFormCharEditorSkill::OnSet() {
    if (!m_mayWrite) return;
    const std::vector<int> rows = List(IDC_SKILLS).GetSelectedRows();
    // A double-click acts only on the first selected row.
    const CharacterSkillRow* entry = rows.empty() ? nullptr : EntryOf(rows[0]);
    if (!entry) return;
    FormCharEditorSkillOptions options;
    options.m_name = SkillName(entry->skillId);
    options.m_experience = entry->value3;
    // Nothing is written unless the dialog closes with 1 (its Ok button) and the experience has
    // changed.
    if (options.DoModal(this) != 1 || options.m_experience == entry->value3) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    SkillRecord record;
    record.charNo = m_skills->charNo;
    record.skillId = entry->skillId;
    // These assignments carry the row's value2 to value5 into SkillRecord's value3 to value6:
    // level, then the new experience, then the current time as write time, then cool time. The
    // power bytes are copied unchanged.
    record.value3 = entry->value2;
    record.value4 = static_cast<std::uint32_t>(options.m_experience);
    record.value5 = static_cast<std::uint64_t>(std::time(nullptr));
    record.value6 = static_cast<std::uint32_t>(entry->value5);
    record.bytes = entry->bytes;
    if (!db->skill.p_Skill_Set(*db, record)) {
        ShowLine(FormatText("ERROR - Set Skill '%s'", options.m_name.c_str()), 1);
        return;
    }
    ShowLine(FormatText("OK - Set Skill '%s'", options.m_name.c_str()), 0);
    Record(kAddType, "Set Skill", record.skillId);
    m_host.ReloadSkills();
}

void CFormCharEditorSkill::OnResetPower() {
    if (!m_mayWrite) return;
    if (!m_skills) {
        ShowLine("No Character Skill.", 1);
        return;
    }
    const std::vector<int> rows = List(IDC_SKILLS).GetSelectedRows();
    if (rows.empty()) {
        ShowLine("No Selected Skill.", 1);
        return;
    }
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const std::uint32_t charNo = m_skills->charNo;
    int reset = 0;
    for (int row : rows) {
        const CharacterSkillRow* entry = EntryOf(row);
        // Rows that no longer map to a skill are skipped without a line.
        if (!entry) continue;
        const std::string name = SkillName(entry->skillId);
        // Passive skills have no powers to reset, so they are skipped with a line for the
        // operator.
        if (IsPassive(entry->skillId)) {
            ShowLine(FormatText("Skip passive skill '%s' is not use power.", name.c_str()), 0);
            continue;
        }
        SkillRecord record;
        record.charNo = charNo;
        record.skillId = entry->skillId;
        // Only an answer of 1 is a row: a failed call (-1) read nothing to write back.
        if (db->skill.p_Skill_Get(*db, record) != 1) {
            ShowLine(FormatText("ERROR - Skill '%s' Get from DB failed.", name.c_str()), 1);
            continue;
        }
        // Powers that are already all zero need no write and are not counted.
        if (std::ranges::all_of(record.bytes, [](std::uint8_t b) { return b == 0; })) continue;
        // Only the power bytes change; the fields that p_Skill_Get filled go back as they were
        // read.
        record.bytes = {};
        if (!db->skill.p_Skill_Set(*db, record)) {
            ShowLine(FormatText("ERROR - Skill '%s' Reset Power to DB error.", name.c_str()), 1);
            continue;
        }
        ++reset;
        ShowLine(FormatText("OK - Skill '%s' Reset Power.", name.c_str()), 0);
        Record(kAddType, "Reset Skill Power", record.skillId);
    }
    ShowLine(FormatText("%d Skill(s) reset power.", reset), 0);
    m_host.ReloadSkills();
}

// Writes one action record for each write, tagged with the loaded world and the type code, with
// text such as "Delete Skill 'Name(12)'".
void CFormCharEditorSkill::Record(std::uint16_t type, const char* action, std::uint16_t skillId) {
    Console().actions.Write(
        m_host.ActionRecord(m_host.LoadedWorld(), type,
                            FormatText("%s '%s(%d)'", action, SkillName(skillId).c_str(), skillId)),
        OpLogKind::kAll);
}
