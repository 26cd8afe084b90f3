#include "accounts/chareditor/formchareditorbase.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "accounts/formchareditor.h"
#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/operatorlevel.h"
#include "foundation/operatorsession.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/spinctrl.h"
#include "shell/frame/korvixapp.h"
#include "shell/frame/leftview.h"

namespace {

using Base = CFormCharEditorBase;
using ui::Flag::ReadOnly;

constexpr ui::ControlSpec kControls[] = {
    {Base::IDC_CHAR_ID, ui::Kind::Edit, "Char ID"},
    {Base::IDC_CHAR_NO, ui::Kind::NumberEdit, "Char No", ReadOnly},
    {Base::IDC_USER_NO, ui::Kind::NumberEdit, "User No", ReadOnly},
    {Base::IDC_SLOT, ui::Kind::NumberEdit, "Slot No"},
    {Base::IDC_LEVEL, ui::Kind::NumberEdit, "Level", ui::Flag::NewRow},
    {Base::IDC_EXP, ui::Kind::NumberEdit, "Exp"},
    {Base::IDC_HP, ui::Kind::NumberEdit, "HP"},
    {Base::IDC_SP, ui::Kind::NumberEdit, "SP"},
    {Base::IDC_AP, ui::Kind::NumberEdit, "AP"},
    {Base::IDC_HPS, ui::Kind::NumberEdit, "HPS"},
    {Base::IDC_SPS, ui::Kind::NumberEdit, "SPS"},
    {Base::IDC_PS, ui::Kind::NumberEdit, "PS"},
    {Base::IDC_GS, ui::Kind::NumberEdit, "GS"},
    {Base::IDC_MONEY, ui::Kind::NumberEdit, "Money"},
    {Base::IDC_FAME, ui::Kind::NumberEdit, "Fame"},
    {Base::IDC_FLAGS, ui::Kind::NumberEdit, "Flags"},
    {Base::IDC_ADMIN_LEVEL, ui::Kind::NumberEdit, "Admin Level"},
    {Base::IDC_LOGIN_ZONE, ui::Kind::Edit, "Login Zone", ui::Flag::NewRow},
    {Base::IDC_LOGIN_X, ui::Kind::NumberEdit, "Login Zone X"},
    {Base::IDC_LOGIN_Y, ui::Kind::NumberEdit, "Login Zone Y"},
    {Base::IDC_LOGIN_D, ui::Kind::NumberEdit, "Login Zone D"},
    {Base::IDC_PRISON, ui::Kind::NumberEdit, "Prison Min."},
    {Base::IDC_PK_COUNT, ui::Kind::NumberEdit, "PK Count"},
    {Base::IDC_PK_YELLOW, ui::Kind::NumberEdit, "PK Yellow Time"},
    {Base::IDC_STR, ui::Kind::NumberEdit, "Strength", ReadOnly | ui::Flag::NewRow},
    {Base::IDC_SPIN_FIRST, ui::Kind::Spin},
    {Base::IDC_CON, ui::Kind::NumberEdit, "Constitute", ReadOnly},
    {Base::IDC_SPIN_FIRST + 1, ui::Kind::Spin},
    {Base::IDC_DEX, ui::Kind::NumberEdit, "Dexterity", ReadOnly},
    {Base::IDC_SPIN_FIRST + 2, ui::Kind::Spin},
    {Base::IDC_INT, ui::Kind::NumberEdit, "Intelligence", ReadOnly},
    {Base::IDC_SPIN_FIRST + 3, ui::Kind::Spin},
    {Base::IDC_MEN, ui::Kind::NumberEdit, "MentalPower", ReadOnly},
    {Base::IDC_SPIN_FIRST + 4, ui::Kind::Spin},
    {Base::IDC_POOL, ui::Kind::NumberEdit, "RedistributePoint"},
    {Base::IDC_PLAY_MIN, ui::Kind::Edit, "Total play Min.", ReadOnly | ui::Flag::NewRow},
    {Base::IDC_LOGIN_COUNT, ui::Kind::Edit, "Login Count", ReadOnly},
    {Base::IDC_LAST_LOGIN, ui::Kind::Edit, "Last Login Date", ReadOnly},
    {Base::IDC_CREATED, ui::Kind::Edit, "Create Date", ReadOnly},
    {Base::IDC_CREATE_WORLD, ui::Kind::Edit, "Create World", ReadOnly},
    {Base::IDC_DELETED, ui::Kind::Check, "Delete Date", ui::Flag::NewRow},
    {Base::IDC_DELETE_DATE, ui::Kind::Edit, "", ReadOnly},
    {Base::IDC_RACE, ui::Kind::DropList, "Race", ui::Flag::Disabled | ui::Flag::NewRow},
    {Base::IDC_CLASS, ui::Kind::DropList, "Class"},
    {Base::IDC_GENDER, ui::Kind::DropList, "Gender"},
    {Base::IDC_HAIR, ui::Kind::DropList, "Hair Type"},
    {Base::IDC_HAIR_COLOR, ui::Kind::DropList, "Hair Color"},
    {Base::IDC_FACE, ui::Kind::DropList, "Face"},
    {Base::IDC_GUILD_NAME, ui::Kind::Edit, "Guild", ReadOnly | ui::Flag::NewRow},
    {Base::IDC_GUILD_NO, ui::Kind::Edit, "", ReadOnly},
    {Base::IDC_GRADE, ui::Kind::Edit, "", ReadOnly},
    {Base::IDC_RESULT, ui::Kind::Edit, "", ReadOnly | ui::Flag::Wide},
    {Base::IDC_APPLY, ui::Kind::Button, "Apply", ui::Flag::NewRow},
    {Base::IDC_GUILD_EDITOR, ui::Kind::Button, "Guild Editor"},
    {Base::IDC_FIND_USER, ui::Kind::Button, "Check user in game"},
    {Base::IDC_KICK_USER, ui::Kind::Button, "Kick user"},
};

constexpr int kStatIds[] = {Base::IDC_STR, Base::IDC_CON, Base::IDC_DEX, Base::IDC_INT,
                            Base::IDC_MEN};
constexpr int kShapeIds[] = {Base::IDC_RACE, Base::IDC_CLASS,      Base::IDC_GENDER,
                             Base::IDC_HAIR, Base::IDC_HAIR_COLOR, Base::IDC_FACE};
constexpr const char* kGradeNames[] = {
    "Master",    "Vicemaster", "Senior", "Guard/Royal Guard/Guard Knight",
    "Commander", "Soldier",    "Member"};

// Action types of the page: a changed field, a deleted and a repaired character.
constexpr std::uint16_t kChangeType = OpLogType(120, 10), kDeleteType = OpLogType(120, 12),
                        kRepairType = OpLogType(120, 13);

constexpr std::uint32_t kReloadedRow = 122, kReloadFailedRow = 216, kNothingLoadedRow = 214,
                        kShapeFailedRow = 215, kBaseDataFailedRow = 217, kDeleteFailedRow = 218,
                        kDeletedDataFailedRow = 219;
constexpr std::uint32_t kRepairNoDbRow = 280, kRepairCountRow = 281, kRepairListRow = 282,
                        kRepairTooManyRow = 283, kRepairLoginDataRow = 284, kRepairNoSlotRow = 285,
                        kRepairIdTakenRow = 286;
constexpr int kSlots = 4;
constexpr std::size_t kRepairIdBytes = 16;
constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;
constexpr std::size_t kRaceNameOffset = 5, kRaceNameBytes = 32;

// The fields of the base data that Apply records, in the order their records are written.
struct NumberField {
    int id;
    const char* format;
    long long (*value)(const CharacterBaseRecord&);
};
template <auto Member>
long long FieldOf(const CharacterBaseRecord& record) {
    return static_cast<long long>(record.*Member);
}
constexpr NumberField kRecordedBefore[] = {
    {Base::IDC_LEVEL, "Character Level, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::level>},
    {Base::IDC_EXP, "Character Exp, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::experience>},
    {Base::IDC_MONEY, "Character Money, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::money>},
    {Base::IDC_FAME, "Character Fame, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::fame>},
    {Base::IDC_FLAGS, "Character Flags, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::flags>},
    {Base::IDC_HP, "Character HP, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::hp>},
    {Base::IDC_SP, "Character SP, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::sp>},
    {Base::IDC_AP, "Character AP, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::ap>},
    {Base::IDC_HPS, "Character HPS, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::hps>},
    {Base::IDC_SPS, "Character SPS, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::sps>},
    {Base::IDC_PS, "Character PS, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::ps>},
    {Base::IDC_GS, "Character GS, Before %lld, After %lld", &FieldOf<&CharacterBaseRecord::gs>},
};
constexpr NumberField kRecordedAfter[] = {
    {Base::IDC_LOGIN_X, "Character X Position, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::loginX>},
    {Base::IDC_LOGIN_Y, "Character Y Position, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::loginY>},
    {Base::IDC_STR, "Character Strength, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::strength>},
    {Base::IDC_CON, "Character Constitute, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::constitution>},
    {Base::IDC_DEX, "Character Dexterity, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::dexterity>},
    {Base::IDC_INT, "Character Intelligence, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::intelligence>},
    {Base::IDC_MEN, "Character MentalPower, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::mentalPower>},
    {Base::IDC_POOL, "Character RedistributePoint, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::redistributePoints>},
    {Base::IDC_ADMIN_LEVEL, "Character AdminLevel, Before %lld, After %lld",
     &FieldOf<&CharacterBaseRecord::adminLevel>},
};
// The other number edits that show a field, for the changed-field colour.
constexpr NumberField kUnrecorded[] = {
    {Base::IDC_SLOT, "", &FieldOf<&CharacterBaseRecord::slot>},
    {Base::IDC_LOGIN_D, "", &FieldOf<&CharacterBaseRecord::loginDirection>},
    {Base::IDC_PRISON, "", &FieldOf<&CharacterBaseRecord::prisonMinutes>},
    {Base::IDC_PK_COUNT, "", &FieldOf<&CharacterBaseRecord::pkCount>},
    {Base::IDC_PK_YELLOW, "", &FieldOf<&CharacterBaseRecord::pkYellowTime>},
};
constexpr const char* kShapeFormats[] = {nullptr,
                                         "Character Class, Before %d, After %d",
                                         "Character Gender, Before %d, After %d",
                                         "Character Hair Style, Before %d, After %d",
                                         "Character Hair Color, Before %d, After %d",
                                         "Character Face Type, Before %d, After %d"};

const CTextTable& Msg() { return theApp.m_TextTables.Msg; }
void ShowRow(std::uint32_t row, int warn = 0) { g_pMsgView->AddMessage(Msg().GetText(row), warn); }

std::string DateText(const Timestamp& t) {
    return FormatText("%04u-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
}

// A number edit's text as the colour compares it: decimal, nothing or rubbish reading as -1
// so that it always counts as changed.
long long ShownNumber(const std::string& text) {
    if (text.empty()) return -1;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    return *end == '\0' ? value : -1;
}

// The names of a name table, "%d-%s" of the row index and the name.
void FillNames(ui::ComboCtrl& list, const TvdFile& table, std::size_t offset, std::size_t bytes) {
    list.ResetContent();
    for (std::uint32_t row = 0; row < table.RecordCount(); ++row) {
        std::string name;
        if (table.GetRecordSize(row) >= offset + bytes)
            name = GameTextToUtf8(BoundedText(table.GetRecord(row) + offset, bytes));
        int index = list.AddString(FormatText("%u-%s", row, name.c_str()));
        list.SetItemData(index, row);
    }
}

void FillNumbers(ui::ComboCtrl& list, const std::vector<std::string>& texts) {
    list.ResetContent();
    for (std::size_t value = 0; value < texts.size(); ++value)
        list.SetItemData(list.AddString(texts[value]), value);
}

}  // namespace

std::uint8_t CFormCharEditorBase::RaceOfClass(int characterClass) {
    if (characterClass <= 0) return 0;
    if (characterClass <= 14) return 1;
    if (characterClass <= 21) return 2;
    return 3;
}

CFormCharEditorBase::CFormCharEditorBase()
    : ui::Page("Base"), m_manager(*this, Msg(), *g_pMsgView) {}

CFormCharEditorBase::~CFormCharEditorBase() { m_manager.Close(); }

std::span<const ui::ControlSpec> CFormCharEditorBase::ControlTable() const { return kControls; }

void CFormCharEditorBase::DoDataExchange(ui::DataExchange& dx) {
    CharacterBaseRecord& v = m_values;
    dx.Text(IDC_CHAR_ID, v.name);
    dx.Text(IDC_CHAR_NO, v.charNo);
    dx.Text(IDC_USER_NO, v.userNo);
    dx.Text(IDC_SLOT, v.slot);
    dx.Text(IDC_LEVEL, v.level);
    dx.Text(IDC_EXP, v.experience);
    for (auto [id, field] : {std::pair{IDC_HP, &v.hp},
                             {IDC_SP, &v.sp},
                             {IDC_AP, &v.ap},
                             {IDC_HPS, &v.hps},
                             {IDC_SPS, &v.sps}})
        dx.Text(id, *field);
    dx.Text(IDC_PS, v.ps);
    dx.Text(IDC_GS, v.gs);
    dx.Text(IDC_MONEY, v.money);
    dx.Text(IDC_FAME, v.fame);
    dx.Text(IDC_FLAGS, v.flags);
    dx.Text(IDC_ADMIN_LEVEL, v.adminLevel);
    dx.Text(IDC_LOGIN_ZONE, v.loginZone);
    dx.Text(IDC_LOGIN_X, v.loginX);
    dx.Text(IDC_LOGIN_Y, v.loginY);
    dx.Text(IDC_LOGIN_D, v.loginDirection);
    dx.Text(IDC_PRISON, v.prisonMinutes);
    dx.Text(IDC_PK_COUNT, v.pkCount);
    dx.Text(IDC_PK_YELLOW, v.pkYellowTime);
    for (int id : kStatIds) dx.Text(id, StatOf(id));
    dx.Text(IDC_POOL, v.redistributePoints);
    dx.Text(IDC_PLAY_MIN, v.playMinutes);
    dx.Text(IDC_LOGIN_COUNT, v.loginCount);
    dx.Text(IDC_LAST_LOGIN, m_lastLogin);
    dx.Text(IDC_CREATED, m_created);
    dx.Text(IDC_CREATE_WORLD, v.createdWorld);
    dx.Check(IDC_DELETED, m_deleted);
    dx.Text(IDC_DELETE_DATE, m_deleteDate);
    dx.Text(IDC_GUILD_NO, m_guildNo);
    dx.Text(IDC_GRADE, m_gradeName);
    dx.Text(IDC_GUILD_NAME, m_guildName);
    dx.Text(IDC_RESULT, m_resultLine);
}

std::uint8_t& CFormCharEditorBase::StatOf(int id) {
    switch (id) {
        case IDC_STR:
            return m_values.strength;
        case IDC_CON:
            return m_values.constitution;
        case IDC_DEX:
            return m_values.dexterity;
        case IDC_INT:
            return m_values.intelligence;
        default:
            return m_values.mentalPower;
    }
}

void CFormCharEditorBase::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorBase::OnApply);
    On(IDC_GUILD_EDITOR, ui::Event::Clicked, &CFormCharEditorBase::OnGuildEditor);
    On(IDC_FIND_USER, ui::Event::Clicked, &CFormCharEditorBase::OnFindUser);
    On(IDC_KICK_USER, ui::Event::Clicked, &CFormCharEditorBase::OnKickUser);
    On(IDC_CLASS, ui::Event::SelChange, &CFormCharEditorBase::OnClassChanged);
    for (int id : kStatIds) On(id, ui::Event::Changed, &CFormCharEditorBase::OnStatChanged);
    for (const ui::ControlSpec& spec : kControls) {
        if (spec.kind == ui::Kind::Edit || spec.kind == ui::Kind::NumberEdit)
            On(spec.id, ui::Event::Changed, &CFormCharEditorBase::MarkChanges);
    }
    On(IDC_DELETED, ui::Event::Clicked, &CFormCharEditorBase::MarkChanges);
}

void CFormCharEditorBase::OnInitDialog() {
    m_form = dynamic_cast<CFormCharEditor*>(Sheet() ? Sheet()->Owner() : nullptr);
    for (int spin = IDC_SPIN_FIRST; spin < IDC_SPIN_FIRST + 5; ++spin) Spin(spin).SetRange(0, 255);
    FillShapeLists();
}

void CFormCharEditorBase::FillShapeLists() {
    FillNames(Combo(IDC_CLASS), g_ClassNameTable, kClassNameOffset, kClassNameBytes);
    FillNames(Combo(IDC_RACE), g_RaceNameInfoTable, kRaceNameOffset, kRaceNameBytes);
    FillNumbers(Combo(IDC_GENDER), {"0 Female", "1 Male"});
    std::vector<std::string> numbers;
    for (int n = 0; n < 100; ++n) numbers.push_back(std::to_string(n));
    for (int id : {IDC_HAIR, IDC_HAIR_COLOR, IDC_FACE}) FillNumbers(Combo(id), numbers);
}

void CFormCharEditorBase::SelectShape(int id, int value) {
    ui::ComboCtrl& list = Combo(id);
    for (int index = 0; index < list.GetCount(); ++index) {
        if (list.GetItemData(index) == static_cast<std::uintptr_t>(value)) {
            list.SetCurSel(index);
            return;
        }
    }
    // A number the list has no name for is shown as the number, so that it is kept as it is.
    int index = list.AddString(std::to_string(value));
    list.SetItemData(index, static_cast<std::uintptr_t>(value));
    list.SetCurSel(index);
}

int CFormCharEditorBase::SelectedShape(int id) const {
    const ui::ComboCtrl& list = Combo(id);
    int index = list.GetCurSel();
    return index < 0 ? -1 : static_cast<int>(list.GetItemData(index));
}

void CFormCharEditorBase::ShowCharacter(const CharacterBaseRecord* record) {
    if (!record) return;
    m_showing = true;
    m_values = *record;
    m_lastLogin = DateText(record->lastLogin);
    m_created = DateText(record->created);
    m_deleteDate = DateText(record->deleteDate);
    m_deleted = record->deleted;
    for (std::size_t i = 0; i < record->shape.size(); ++i)
        SelectShape(kShapeIds[i], record->shape[i]);
    m_guildNo = record->guildMember.guildNo;
    m_guildName.clear();
    m_gradeName.clear();
    if (m_guildNo != 0) {
        std::uint8_t grade = record->guildMember.grade;
        m_gradeName = grade < std::size(kGradeNames) ? kGradeNames[grade] : std::to_string(grade);
        GuildNameRecord name;
        name.guildNo = m_guildNo;
        if (m_form && m_form->CharDB().guild.p_Guild_GetName(m_form->CharDB(), name)) {
            m_guildName = name.name;
        } else {
            g_pMsgView->AddMessage(FormatText("FAILED - Get my guild name(GuildNo=%u)", m_guildNo),
                                   1);
        }
    }
    m_loaded = *record;
    if (IsCreated()) UpdateData(false);
    m_showing = false;
    if (IsCreated()) MarkChanges();
}

void CFormCharEditorBase::Clear() {
    m_showing = true;
    m_values = {};
    m_loaded = {};
    const std::string now = GetTimeStampText(0).substr(0, 19);
    m_lastLogin = m_created = m_deleteDate = now;
    m_deleted = 0;
    m_guildNo = 0;
    m_guildName.clear();
    m_gradeName.clear();
    if (IsCreated()) {
        for (int id : kShapeIds) Combo(id).SetCurSel(-1);
        UpdateData(false);
    }
    m_showing = false;
    if (IsCreated()) MarkChanges();
}

void CFormCharEditorBase::ApplyOperatorLevel(std::uint8_t level) {
    const bool mayWrite = g_MenuAuthority.Allows(MenuAuthorityTable::kCharacterBase, level);
    // Kicking an account off the game changes the game as much as Apply does.
    EnableItem(IDC_APPLY, mayWrite);
    EnableItem(IDC_KICK_USER, mayWrite);
}

void CFormCharEditorBase::MarkChanges() {
    if (m_showing) return;
    auto mark = [this](int id, bool changed) {
        if (changed)
            Edit(id).SetColors(kChangedColor, 0x00FFFFFF);
        else
            Edit(id).ResetColors();
    };
    for (auto table :
         {std::span<const NumberField>(kRecordedBefore),
          std::span<const NumberField>(kRecordedAfter), std::span<const NumberField>(kUnrecorded)})
        for (const NumberField& field : table)
            mark(field.id, ShownNumber(GetItemText(field.id)) != field.value(m_loaded));
    mark(IDC_CHAR_ID, GetItemText(IDC_CHAR_ID) != m_loaded.name);
    mark(IDC_LOGIN_ZONE, GetItemText(IDC_LOGIN_ZONE) != m_loaded.loginZone);
}

void CFormCharEditorBase::OnStatChanged(const ui::Notify& notify) {
    if (m_showing || !IsCreated()) return;
    // Only a whole number of 0 to 255 is a stat; anything else is still being typed, and the
    // other fields keep whatever the operator has typed into them so far.
    const long long wanted = ShownNumber(GetItemText(notify.id));
    if (wanted < 0 || wanted > 255) return;
    std::uint8_t& stat = StatOf(notify.id);
    const int left = m_values.redistributePoints + stat - static_cast<int>(wanted);
    m_showing = true;
    if (left < 0 || left > 255) {
        // Not enough free points: the stat keeps its value and the pool its points.
        SetItemText(notify.id, std::to_string(stat));
    } else {
        stat = static_cast<std::uint8_t>(wanted);
        m_values.redistributePoints = static_cast<std::uint8_t>(left);
        SetItemText(IDC_POOL, std::to_string(left));
    }
    m_showing = false;
    MarkChanges();
}

void CFormCharEditorBase::OnClassChanged() {
    int characterClass = SelectedShape(IDC_CLASS);
    if (characterClass >= 0 && characterClass < kClasses)
        SelectShape(IDC_RACE, RaceOfClass(characterClass));
}

void CFormCharEditorBase::OnGuildEditor() {
    if (g_pLeftView) g_pLeftView->Tree().SelectItem(g_pLeftView->FindItemByKey(11));
}

CharacterBaseRecord CFormCharEditorBase::BuildPending() const {
    CharacterBaseRecord pending = m_values;
    pending.charNo = m_loaded.charNo;
    pending.userNo = m_loaded.userNo;
    const std::uint8_t level = OperatorSession::byLevel;
    if (level != OperatorLevel::kDeveloper && level != OperatorLevel::kMaster)
        pending.money = m_loaded.money;
    pending.playMinutes = m_loaded.playMinutes;
    pending.loginCount = m_loaded.loginCount;
    pending.lastLogin = m_loaded.lastLogin;
    pending.created = m_loaded.created;
    pending.createdWorld = m_loaded.createdWorld;
    pending.deleted = static_cast<std::uint8_t>(m_deleted != 0);
    pending.deleteDate = m_loaded.deleteDate;
    pending.guildMember = {};
    const int characterClass = SelectedShape(IDC_CLASS);
    pending.shape = {static_cast<std::uint8_t>(RaceOfClass(characterClass)),
                     static_cast<std::uint8_t>(characterClass)};
    for (std::size_t i = 2; i < pending.shape.size(); ++i)
        pending.shape[i] = static_cast<std::uint8_t>(SelectedShape(kShapeIds[i]));
    if (characterClass >= kClasses) pending.shape[0] = m_loaded.shape[0];
    return pending;
}

void CFormCharEditorBase::WriteAction(std::uint16_t typeCode, std::string text) {
    WriteOpLog(m_form->ActionRecord(typeCode, std::move(text)), OpLogKind::kAll);
}

void CFormCharEditorBase::OnApply() {
    if (!m_form || !UpdateData(true)) return;
    if (m_values.charNo == 0) {
        ShowRow(kNothingLoadedRow, 1);
        return;
    }
    if (!m_form->EnsureCharDB()) return;
    CharacterBaseRecord pending = BuildPending();
    if (!WriteShape(pending)) return;
    if (pending.deleted != m_loaded.deleted) {
        if (pending.deleted) {
            m_pending = pending;
            if (!ConnectWorldManager(CCharManagerSession::kDelete)) OnDeleteReply(1);
            return;
        }
        // A repair that was refused writes nothing: the character stays deleted.
        if (!Repair(pending)) return;
        WriteAction(kRepairType, "Repair Character");
    }
    WriteBaseData(pending);
    Reload(pending.charNo);
}

bool CFormCharEditorBase::WriteShape(const CharacterBaseRecord& pending) {
    if (pending.shape == m_loaded.shape) return true;
    CGameDB& db = m_form->CharDB();
    if (!db.character.p_Char_SetShape(db, pending.charNo, pending.shape)) {
        ShowRow(kShapeFailedRow, 1);
        return false;
    }
    for (std::size_t i = 1; i < pending.shape.size(); ++i) {
        if (pending.shape[i] != m_loaded.shape[i])
            WriteAction(kChangeType,
                        FormatText(kShapeFormats[i], m_loaded.shape[i], pending.shape[i]));
    }
    return true;
}

bool CFormCharEditorBase::Repair(CharacterBaseRecord& pending) {
    if (!m_form->EnsureCharDB()) {
        ShowRow(kRepairNoDbRow, 1);
        return false;
    }
    CGameDB& db = m_form->CharDB();
    std::uint32_t count = db.character.p_Char_GetNumOfUserChar(db, pending.userNo, false);
    if (count == CSQLPCharacter::kCountFailed) {
        ShowRow(kRepairCountRow, 1);
        return false;
    }
    std::uint8_t slot = pending.slot;
    if (count > 0) {
        if (!db.character.p_Char_GetListOfUserChar(db, pending.userNo, false)) {
            ShowRow(kRepairListRow, 1);
            return false;
        }
        std::vector<std::uint32_t> numbers;
        while (db.Fetch()) {
            if (numbers.size() == count) {
                db.CloseCursor();
                ShowRow(kRepairTooManyRow, 1);
                return false;
            }
            db.GetULong(numbers.emplace_back());
        }
        db.CloseCursor();
        std::set<int> taken;
        for (std::uint32_t number : numbers) {
            if (!db.character.p_Char_GetLoginData(db, number)) {
                ShowRow(kRepairLoginDataRow, 1);
                return false;
            }
            std::string id;
            std::uint16_t unused = 0;
            std::uint8_t numberSlot = 0;
            db.GetString(id).GetUShort(unused).GetUTinyInt(numberSlot);
            db.CloseCursor();
            taken.insert(numberSlot);
        }
        if (taken.contains(slot)) {
            int free = 0;
            while (free < kSlots && taken.contains(free)) ++free;
            if (free == kSlots) {
                ShowRow(kRepairNoSlotRow, 1);
                return false;
            }
            slot = static_cast<std::uint8_t>(free);
        }
    }
    std::string id =
        CodePage::ToUtf8(CodePage::ToGameFitting(pending.name, kRepairIdBytes)).value_or("");
    id = id.substr(0, id.find('~'));
    std::uint32_t owner = db.character.p_Char_Find(db, id);
    if (owner != 0 && owner != pending.charNo) {
        g_pMsgView->AddMessage(
            FormatRow(Msg().GetText(kRepairIdTakenRow), {id, static_cast<long long>(owner)}), 1);
        return false;
    }
    pending.name = id;
    pending.slot = slot;
    pending.deleted = 0;
    return true;
}

bool CFormCharEditorBase::WriteBaseData(CharacterBaseRecord& pending) {
    CGameDB& db = m_form->CharDB();
    if (!db.character.p_Char_SetAllData(db, pending)) {
        ShowRow(kBaseDataFailedRow, 1);
        return false;
    }
    if (pending.name != m_loaded.name)
        WriteAction(kChangeType, FormatText("Character ID, Before %s, After %s",
                                            m_loaded.name.c_str(), pending.name.c_str()));
    for (const NumberField& field : kRecordedBefore) {
        if (field.value(pending) != field.value(m_loaded))
            WriteAction(kChangeType,
                        FormatText(field.format, field.value(m_loaded), field.value(pending)));
    }
    if (pending.loginZone != m_loaded.loginZone)
        WriteAction(kChangeType, FormatText("Character Current Map, Before %s, After %s",
                                            m_loaded.loginZone.c_str(), pending.loginZone.c_str()));
    for (const NumberField& field : kRecordedAfter) {
        if (field.value(pending) != field.value(m_loaded))
            WriteAction(kChangeType,
                        FormatText(field.format, field.value(m_loaded), field.value(pending)));
    }
    return true;
}

void CFormCharEditorBase::Reload(std::uint32_t charNo) {
    const bool loaded = m_form->LoadCharacter(charNo);
    ShowRow(loaded ? kReloadedRow : kReloadFailedRow, loaded ? 0 : 1);
}

bool CFormCharEditorBase::ConnectWorldManager(CCharManagerSession::Mode mode) {
    return m_form && m_manager.Connect(theApp.m_ServerInfo, m_form->m_worldIndex, mode,
                                       m_form->m_userNo, m_loaded.charNo);
}

void CFormCharEditorBase::OnFindUser() {
    if (!ConnectWorldManager(CCharManagerSession::kFind))
        g_pMsgView->AddMessage("FIND USER FAILED - World Manager server connect fail.", 1);
}

void CFormCharEditorBase::OnKickUser() {
    if (!ConnectWorldManager(CCharManagerSession::kKick))
        g_pMsgView->AddMessage("FIND USER FAILED - World Manager server connect fail.", 1);
}

void CFormCharEditorBase::OnResultLine(const std::string& line) {
    m_resultLine = line;
    if (IsCreated()) SetItemText(IDC_RESULT, line);
}

void CFormCharEditorBase::OnDeleteReply(int allowed) {
    // A reply that no delete of this page asked for deletes nothing.
    if (!m_form || m_pending.charNo == 0) {
        DebugMsg("ERROR - A character delete reply came without a delete asked for");
        return;
    }
    if (allowed == 1)
        DeleteFromDatabase();
    else
        g_pMsgView->AddMessage("FAIL - Can't delete character - now playing the game.", 0);
    m_pending = {};
    Reload(m_loaded.charNo);
}

bool CFormCharEditorBase::DeleteFromDatabase() {
    const GuildMemberRecord& member = m_loaded.guildMember;
    if (member.guildNo != 0 && member.grade == 0) {
        g_pMsgView->AddMessage("FAILED - Guild master cannot be deleted.", 1);
        return false;
    }
    if (!m_form->EnsureCharDB()) return false;
    CGameDB& db = m_form->CharDB();
    const std::uint32_t charNo = m_pending.charNo;
    // Leaving the guild, ending the friendships and deleting the character go together: when
    // one fails, none of them stays done.
    if (!db.BeginTransaction()) {
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    if (member.guildNo != 0 && !db.guild.p_Guild_Member_Leave(db, member.guildNo, charNo)) {
        db.EndTransaction(false);
        g_pMsgView->AddMessage("FAILED - Leave guild.", 1);
        return false;
    }
    if (!db.friends.p_Friend_Del_All(db, charNo)) {
        db.EndTransaction(false);
        g_pMsgView->AddMessage("FAILED - Delete all friendship.", 1);
        return false;
    }
    if (db.character.p_Char_Delete(db, charNo) != 0) {
        db.EndTransaction(false);
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    if (!db.EndTransaction(true)) {
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    WriteAction(kDeleteType, "Delete Character");
    if (!db.character.p_Char_GetLoginData(db, charNo)) {
        ShowRow(kDeletedDataFailedRow, 1);
        return false;
    }
    std::string skippedText;
    std::uint16_t skippedNumber = 0;
    std::uint8_t skippedByte = 0;
    db.GetString(m_pending.name)
        .GetUShort(skippedNumber)
        .GetUTinyInt(skippedByte)
        .GetString(skippedText);
    db.GetUTinyInt(m_pending.deleted).GetTimestamp(m_pending.deleteDate);
    db.CloseCursor();
    WriteBaseData(m_pending);
    if (!m_manager.SendDeletedNotice(charNo)) {
        g_pMsgView->AddMessage(
            FormatText("Send - _DeleteCharacterFromDB - ERROR = %s", GetErrorText(0, 1).c_str()),
            1);
    }
    return true;
}
