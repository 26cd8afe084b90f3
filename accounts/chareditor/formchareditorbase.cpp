#include "accounts/chareditor/formchareditorbase.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "foundation/db/timestamp.h"
#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/debuglog.h"
#include "foundation/formattext.h"
#include "foundation/gametext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/guildselector.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

namespace {

using Base = CFormCharEditorBase;
using ui::Flag::NewRow;
using ui::Flag::ReadOnly;

using Record = CharacterBaseRecord;
using Field = kit::Field<Record>;
using kit::Number;
using kit::Text;

std::string LastLoginText(const Record& r) { return TimestampText(r.lastLogin); }
std::string CreatedText(const Record& r) { return TimestampText(r.created); }
std::string DeleteDateText(const Record& r) { return TimestampText(r.deleteDate); }

// The base data: what p_Char_SetAllData writes, with the subjects of its change records.
constexpr Field kBaseFields[] = {
    Text<&Record::name>({Base::IDC_CHAR_ID, ui::Kind::Edit, "Char ID"}, "Character ID"),
    Number<&Record::charNo>({Base::IDC_CHAR_NO, ui::Kind::NumberEdit, "Char No", ReadOnly}),
    Number<&Record::userNo>({Base::IDC_USER_NO, ui::Kind::NumberEdit, "User No", ReadOnly}),
    Number<&Record::slot>({Base::IDC_SLOT, ui::Kind::NumberEdit, "Slot No"}),
    Number<&Record::level>({Base::IDC_LEVEL, ui::Kind::NumberEdit, "Level", NewRow},
                           "Character Level"),
    Number<&Record::experience>({Base::IDC_EXP, ui::Kind::NumberEdit, "Exp"}, "Character Exp"),
    Number<&Record::hp>({Base::IDC_HP, ui::Kind::NumberEdit, "HP"}, "Character HP"),
    Number<&Record::sp>({Base::IDC_SP, ui::Kind::NumberEdit, "SP"}, "Character SP"),
    Number<&Record::ap>({Base::IDC_AP, ui::Kind::NumberEdit, "AP"}, "Character AP"),
    Number<&Record::hps>({Base::IDC_HPS, ui::Kind::NumberEdit, "HPS"}, "Character HPS"),
    Number<&Record::sps>({Base::IDC_SPS, ui::Kind::NumberEdit, "SPS"}, "Character SPS"),
    Number<&Record::ps>({Base::IDC_PS, ui::Kind::NumberEdit, "PS"}, "Character PS"),
    Number<&Record::gs>({Base::IDC_GS, ui::Kind::NumberEdit, "GS"}, "Character GS"),
    Number<&Record::money>({Base::IDC_MONEY, ui::Kind::NumberEdit, "Money"}, "Character Money"),
    Number<&Record::fame>({Base::IDC_FAME, ui::Kind::NumberEdit, "Fame"}, "Character Fame"),
    Number<&Record::flags>({Base::IDC_FLAGS, ui::Kind::NumberEdit, "Flags"}, "Character Flags"),
    Number<&Record::adminLevel>({Base::IDC_ADMIN_LEVEL, ui::Kind::NumberEdit, "Admin Level"},
                                "Character AdminLevel"),
    Text<&Record::loginZone>({Base::IDC_LOGIN_ZONE, ui::Kind::Edit, "Login Zone", NewRow},
                             "Character Current Map"),
    Number<&Record::loginX>({Base::IDC_LOGIN_X, ui::Kind::NumberEdit, "Login Zone X"},
                            "Character X Position"),
    Number<&Record::loginY>({Base::IDC_LOGIN_Y, ui::Kind::NumberEdit, "Login Zone Y"},
                            "Character Y Position"),
    Number<&Record::loginDirection>({Base::IDC_LOGIN_D, ui::Kind::NumberEdit, "Login Zone D"}),
    Number<&Record::prisonMinutes>({Base::IDC_PRISON, ui::Kind::NumberEdit, "Prison Min."}),
    Number<&Record::pkCount>({Base::IDC_PK_COUNT, ui::Kind::NumberEdit, "PK Count"}),
    Number<&Record::pkYellowTime>({Base::IDC_PK_YELLOW, ui::Kind::NumberEdit, "PK Yellow Time"}),
    Number<&Record::strength>(
        {Base::IDC_STR, ui::Kind::NumberEdit, "Strength", ReadOnly | NewRow},
        "Character Strength"),
    {Base::IDC_SPIN_FIRST, ui::Kind::Spin},
    Number<&Record::constitution>({Base::IDC_CON, ui::Kind::NumberEdit, "Constitute", ReadOnly},
                                  "Character Constitute"),
    {Base::IDC_SPIN_FIRST + 1, ui::Kind::Spin},
    Number<&Record::dexterity>({Base::IDC_DEX, ui::Kind::NumberEdit, "Dexterity", ReadOnly},
                               "Character Dexterity"),
    {Base::IDC_SPIN_FIRST + 2, ui::Kind::Spin},
    Number<&Record::intelligence>(
        {Base::IDC_INT, ui::Kind::NumberEdit, "Intelligence", ReadOnly}, "Character Intelligence"),
    {Base::IDC_SPIN_FIRST + 3, ui::Kind::Spin},
    Number<&Record::mentalPower>({Base::IDC_MEN, ui::Kind::NumberEdit, "MentalPower", ReadOnly},
                                 "Character MentalPower"),
    {Base::IDC_SPIN_FIRST + 4, ui::Kind::Spin},
    Number<&Record::redistributePoints>(
        {Base::IDC_POOL, ui::Kind::NumberEdit, "RedistributePoint"},
        "Character RedistributePoint"),
    Number<&Record::playMinutes>(
        {Base::IDC_PLAY_MIN, ui::Kind::Edit, "Total play Min.", ReadOnly | NewRow}),
    Number<&Record::loginCount>({Base::IDC_LOGIN_COUNT, ui::Kind::Edit, "Login Count", ReadOnly}),
    kit::Shown<Record>({Base::IDC_LAST_LOGIN, ui::Kind::Edit, "Last Login Date", ReadOnly},
                       &LastLoginText),
    kit::Shown<Record>({Base::IDC_CREATED, ui::Kind::Edit, "Create Date", ReadOnly},
                       &CreatedText),
    Number<&Record::createdWorld>(
        {Base::IDC_CREATE_WORLD, ui::Kind::Edit, "Create World", ReadOnly}),
    kit::Check<&Record::deleted>({Base::IDC_DELETED, ui::Kind::Check, "Delete Date", NewRow}),
    kit::Shown<Record>({Base::IDC_DELETE_DATE, ui::Kind::Edit, "", ReadOnly}, &DeleteDateText),
};

// The shape: what p_Char_SetShape writes. The race follows the class and is not recorded.
constexpr Field kShapeFields[] = {
    kit::Choice<Record>({Base::IDC_RACE, ui::Kind::DropList, "Race", ui::Flag::Disabled | NewRow},
                        kit::ElementNumber<&Record::shape, 0>()),
    kit::Choice<Record>({Base::IDC_CLASS, ui::Kind::DropList, "Class"},
                        kit::ElementNumber<&Record::shape, 1>(), "Character Class"),
    kit::Choice<Record>({Base::IDC_GENDER, ui::Kind::DropList, "Gender"},
                        kit::ElementNumber<&Record::shape, 2>(), "Character Gender"),
    kit::Choice<Record>({Base::IDC_HAIR, ui::Kind::DropList, "Hair Type"},
                        kit::ElementNumber<&Record::shape, 3>(), "Character Hair Style"),
    kit::Choice<Record>({Base::IDC_HAIR_COLOR, ui::Kind::DropList, "Hair Color"},
                        kit::ElementNumber<&Record::shape, 4>(), "Character Hair Color"),
    kit::Choice<Record>({Base::IDC_FACE, ui::Kind::DropList, "Face"},
                        kit::ElementNumber<&Record::shape, 5>(), "Character Face Type"),
};

// The guild, the manager server's answer and the buttons; the page fills these itself.
constexpr Field kOtherControls[] = {
    {Base::IDC_GUILD_NAME, ui::Kind::Edit, "Guild", ReadOnly | NewRow},
    {Base::IDC_GUILD_NO, ui::Kind::Edit, "", ReadOnly},
    {Base::IDC_GRADE, ui::Kind::Edit, "", ReadOnly},
    {Base::IDC_RESULT, ui::Kind::Edit, "", ReadOnly | ui::Flag::Wide},
    {Base::IDC_APPLY, ui::Kind::Button, "Apply", NewRow},
    {Base::IDC_GUILD_EDITOR, ui::Kind::Button, "Guild Editor"},
    {Base::IDC_FIND_USER, ui::Kind::Button, "Check user in game"},
    {Base::IDC_KICK_USER, ui::Kind::Button, "Kick user"},
};

const kit::FieldTable<Record>& BaseFieldTable() {
    static const kit::FieldTable<Record> table{kBaseFields, kShapeFields, kOtherControls};
    return table;
}

constexpr int kStatIds[] = {Base::IDC_STR, Base::IDC_CON, Base::IDC_DEX, Base::IDC_INT,
                            Base::IDC_MEN};
constexpr int kShapeIds[] = {Base::IDC_RACE, Base::IDC_CLASS,      Base::IDC_GENDER,
                             Base::IDC_HAIR, Base::IDC_HAIR_COLOR, Base::IDC_FACE};
constexpr int kDateIds[] = {Base::IDC_LAST_LOGIN, Base::IDC_CREATED, Base::IDC_DELETE_DATE};
constexpr const char* kGradeNames[] = {
    "Master",    "Vicemaster", "Senior", "Guard/Royal Guard/Guard Knight",
    "Commander", "Soldier",    "Member"};

// Action types of the page: a changed field, a deleted and a repaired character.
constexpr std::uint16_t kChangeType = OpLogType(120, 10), kDeleteType = OpLogType(120, 12),
                        kRepairType = OpLogType(120, 13);

constexpr MsgRow kReloadedRow = 122, kReloadFailedRow = 216, kNothingLoadedRow = 214,
                 kShapeFailedRow = 215, kBaseDataFailedRow = 217, kDeleteFailedRow = 218,
                 kDeletedDataFailedRow = 219;
constexpr MsgRow kRepairNoDbRow = 280, kRepairCountRow = 281, kRepairListRow = 282,
                 kRepairTooManyRow = 283, kRepairLoginDataRow = 284, kRepairNoSlotRow = 285,
                 kRepairIdTakenRow = 286;
constexpr int kSlots = 4;
constexpr std::size_t kRepairIdBytes = 16;
constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;
constexpr std::size_t kRaceNameOffset = 5, kRaceNameBytes = 32;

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

CFormCharEditorBase::CFormCharEditorBase(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Base", console),
      m_host(host),
      m_fields(BaseFieldTable()),
      m_manager(*this, console.texts.Msg, console.messages) {}

CFormCharEditorBase::~CFormCharEditorBase() { m_manager.Close(); }

std::span<const ui::ControlSpec> CFormCharEditorBase::ControlTable() const {
    return m_fields.Controls();
}

void CFormCharEditorBase::DoDataExchange(ui::DataExchange& dx) {
    m_fields.Exchange(dx, m_values);
    dx.Text(IDC_GUILD_NO, m_guildNo);
    dx.Text(IDC_GRADE, m_gradeName);
    dx.Text(IDC_GUILD_NAME, m_guildName);
    dx.Text(IDC_RESULT, m_resultLine);
}

std::uint8_t& CFormCharEditorBase::StatOf(int id) {
    switch (id) {
        case IDC_STR: return m_values.strength;
        case IDC_CON: return m_values.constitution;
        case IDC_DEX: return m_values.dexterity;
        case IDC_INT: return m_values.intelligence;
        default: return m_values.mentalPower;
    }
}

void CFormCharEditorBase::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorBase::OnApply);
    On(IDC_GUILD_EDITOR, ui::Event::Clicked, &CFormCharEditorBase::OnGuildEditor);
    On(IDC_FIND_USER, ui::Event::Clicked, &CFormCharEditorBase::OnFindUser);
    On(IDC_KICK_USER, ui::Event::Clicked, &CFormCharEditorBase::OnKickUser);
    On(IDC_CLASS, ui::Event::SelChange, &CFormCharEditorBase::OnClassChanged);
    for (int id : kStatIds) On(id, ui::Event::Changed, &CFormCharEditorBase::OnStatChanged);
    for (const ui::ControlSpec& spec : m_fields.Controls()) {
        if (spec.kind == ui::Kind::Edit || spec.kind == ui::Kind::NumberEdit)
            On(spec.id, ui::Event::Changed, &CFormCharEditorBase::MarkChanges);
        else if (spec.kind == ui::Kind::DropList)
            On(spec.id, ui::Event::SelChange, &CFormCharEditorBase::MarkChanges);
    }
    On(IDC_DELETED, ui::Event::Clicked, &CFormCharEditorBase::MarkChanges);
}

void CFormCharEditorBase::OnInitDialog() {
    m_fields.SetSpinRanges(*this);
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

void CFormCharEditorBase::ShowCharacter(const CharacterBaseRecord* record) {
    if (!record) return;
    m_showing = true;
    m_values = *record;
    ShowGuild(record->guildMember);
    m_loaded = *record;
    if (IsCreated()) UpdateData(false);
    m_showing = false;
    if (IsCreated()) MarkChanges();
}

void CFormCharEditorBase::ShowGuild(const GuildMemberRecord& member) {
    m_guildNo = member.guildNo;
    m_guildName.clear();
    m_gradeName.clear();
    if (m_guildNo == 0) return;
    m_gradeName =
        member.grade < std::size(kGradeNames) ? kGradeNames[member.grade] : std::to_string(member.grade);
    GuildNameRecord name;
    name.guildNo = m_guildNo;
    if (m_host.CharDB().guild.p_Guild_GetName(m_host.CharDB(), name))
        m_guildName = name.name;
    else
        ShowLine(FormatText("FAILED - Get my guild name(GuildNo=%u)", m_guildNo), 1);
}

void CFormCharEditorBase::Clear() {
    m_showing = true;
    m_values = {};
    m_loaded = {};
    m_guildNo = 0;
    m_guildName.clear();
    m_gradeName.clear();
    m_resultLine.clear();
    if (IsCreated()) {
        UpdateData(false);
        for (int id : kShapeIds) Combo(id).SetCurSel(-1);
        // An empty page shows the present moment in its dates.
        const std::string now = GetTimeStampText(0).substr(0, 19);
        for (int id : kDateIds) SetItemText(id, now);
    }
    m_showing = false;
    if (IsCreated()) MarkChanges();
}

void CFormCharEditorBase::ApplyOperatorLevel(std::uint8_t level) {
    const bool mayWrite = Console().authority.Allows(MenuAuthorityTable::kCharacterBase, level);
    // Kicking an account off the game changes the game as much as Apply does.
    EnableItem(IDC_APPLY, mayWrite);
    EnableItem(IDC_KICK_USER, mayWrite);
}

void CFormCharEditorBase::MarkChanges() {
    if (!m_showing) m_fields.MarkChanges(*this, m_loaded);
}

void CFormCharEditorBase::OnStatChanged(const ui::Notify& notify) {
    if (m_showing || !IsCreated()) return;
    // Only a whole number of 0 to 255 is a stat; anything else is still being typed, and the
    // other fields keep whatever the operator has typed into them so far.
    long long wanted = -1;
    if (!kit::detail::ParseNumber(GetItemText(notify.id), wanted) || wanted < 0 || wanted > 255)
        return;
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
    long long characterClass = 0;
    if (kit::detail::ChosenValue(*this, IDC_CLASS, characterClass) && characterClass >= 0 &&
        characterClass < kClasses)
        kit::detail::ShowChoice(*this, IDC_RACE, RaceOfClass(static_cast<int>(characterClass)));
}

void CFormCharEditorBase::OnGuildEditor() {
    if (auto* editor = ToolFormOf<GuildSelector>(ToolKey::kGuildEditor))
        editor->SelectGuild(m_host.WorldIndex(), m_guildNo);
    Console().shell.OpenTool(ToolKey::kGuildEditor);
}

CharacterBaseRecord CFormCharEditorBase::BuildPending() const {
    CharacterBaseRecord pending = m_values;
    pending.charNo = m_loaded.charNo;
    pending.userNo = m_loaded.userNo;
    const std::uint8_t level = Console().loggedOn.level;
    if (level != OperatorLevel::kDeveloper && level != OperatorLevel::kMaster)
        pending.money = m_loaded.money;
    pending.playMinutes = m_loaded.playMinutes;
    pending.loginCount = m_loaded.loginCount;
    pending.lastLogin = m_loaded.lastLogin;
    pending.created = m_loaded.created;
    pending.createdWorld = m_loaded.createdWorld;
    pending.deleted = pending.deleted != 0;
    pending.deleteDate = m_loaded.deleteDate;
    pending.guildMember = {};
    const int characterClass = pending.shape[1];
    pending.shape[0] = characterClass < kClasses ? RaceOfClass(characterClass) : m_loaded.shape[0];
    return pending;
}

void CFormCharEditorBase::WriteAction(std::uint16_t typeCode, std::string text) {
    Console().actions.Write(m_host.ActionRecord(kit::World{m_host.WorldIndex()}, typeCode, std::move(text)), OpLogKind::kAll);
}

void CFormCharEditorBase::WriteChanges(std::span<const kit::Field<CharacterBaseRecord>> rows,
                                       const CharacterBaseRecord& before,
                                       const CharacterBaseRecord& after) {
    for (std::string& text : kit::FieldTable<CharacterBaseRecord>::ChangeTexts(rows, before, after))
        WriteAction(kChangeType, std::move(text));
}

// While a request waits for the manager server, the window keeps working: a second Apply,
// find or kick waits until it is over.
void CFormCharEditorBase::OnApply() {
    if (m_manager.IsRequesting() || !UpdateData(true)) return;
    if (m_values.charNo == 0) {
        ShowRow(kNothingLoadedRow, 1);
        return;
    }
    if (!m_host.EnsureCharDB()) return;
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
    CGameDB& db = m_host.CharDB();
    if (!db.character.p_Char_SetShape(db, pending.charNo, pending.shape)) {
        ShowRow(kShapeFailedRow, 1);
        return false;
    }
    WriteChanges(kShapeFields, m_loaded, pending);
    return true;
}

bool CFormCharEditorBase::Repair(CharacterBaseRecord& pending) {
    if (!m_host.EnsureCharDB()) {
        ShowRow(kRepairNoDbRow, 1);
        return false;
    }
    CGameDB& db = m_host.CharDB();
    const AccountCharacters list = db.GetAccountCharacters(pending.userNo, false);
    switch (list.outcome) {
        case AccountCharacters::kCountFailed: ShowRow(kRepairCountRow, 1); return false;
        case AccountCharacters::kListFailed: ShowRow(kRepairListRow, 1); return false;
        case AccountCharacters::kListed: break;
    }
    if (list.overCount) {
        ShowRow(kRepairTooManyRow, 1);
        return false;
    }
    if (list.unreadLogins > 0) {
        ShowRow(kRepairLoginDataRow, 1);
        return false;
    }
    std::set<int> taken;
    for (const CharacterLoginRecord& character : list.characters) taken.insert(character.slot);
    std::uint8_t slot = pending.slot;
    if (taken.contains(slot)) {
        int free = 0;
        while (free < kSlots && taken.contains(free)) ++free;
        if (free == kSlots) {
            ShowRow(kRepairNoSlotRow, 1);
            return false;
        }
        slot = static_cast<std::uint8_t>(free);
    }
    std::string id =
        CodePage::ToUtf8(CodePage::ToGameFitting(pending.name, kRepairIdBytes)).value_or("");
    id = id.substr(0, id.find('~'));
    std::uint32_t owner = db.character.p_Char_Find(db, id);
    if (owner != 0 && owner != pending.charNo) {
        const std::string& row = Console().texts.Msg.GetText(kRepairIdTakenRow);
        ShowLine(FormatRow(row, {id, static_cast<long long>(owner)}), 1);
        return false;
    }
    pending.name = id;
    pending.slot = slot;
    pending.deleted = 0;
    return true;
}

bool CFormCharEditorBase::WriteBaseData(CharacterBaseRecord& pending) {
    CGameDB& db = m_host.CharDB();
    if (!db.character.p_Char_SetAllData(db, pending)) {
        ShowRow(kBaseDataFailedRow, 1);
        return false;
    }
    WriteChanges(kBaseFields, m_loaded, pending);
    return true;
}

void CFormCharEditorBase::Reload(std::uint32_t charNo) {
    const bool loaded = m_host.LoadCharacter(charNo);
    ShowRow(loaded ? kReloadedRow : kReloadFailedRow, loaded ? 0 : 1);
}

bool CFormCharEditorBase::ConnectWorldManager(CCharManagerSession::Mode mode) {
    return m_manager.Connect(Console().serverInfo, m_host.WorldIndex(), mode, m_host.UserNo(),
                             m_loaded.charNo);
}

void CFormCharEditorBase::OnFindUser() {
    if (!m_manager.IsRequesting() && !ConnectWorldManager(CCharManagerSession::kFind))
        ShowLine("FIND USER FAILED - World Manager server connect fail.", 1);
}

void CFormCharEditorBase::OnKickUser() {
    if (!m_manager.IsRequesting() && !ConnectWorldManager(CCharManagerSession::kKick))
        ShowLine("FIND USER FAILED - World Manager server connect fail.", 1);
}

void CFormCharEditorBase::OnResultLine(const std::string& line) {
    m_resultLine = line;
    if (IsCreated()) SetItemText(IDC_RESULT, line);
}

void CFormCharEditorBase::OnDeleteReply(int allowed) {
    // A reply that no delete of this page asked for deletes nothing.
    if (m_pending.charNo == 0) {
        DebugMsg("ERROR - A character delete reply came without a delete asked for");
        return;
    }
    if (allowed == 1)
        DeleteFromDatabase();
    else
        ShowLine("FAIL - Can't delete character - now playing the game.", 0);
    m_pending = {};
    Reload(m_loaded.charNo);
}

bool CFormCharEditorBase::DeleteFromDatabase() {
    const GuildMemberRecord& member = m_loaded.guildMember;
    if (member.guildNo != 0 && member.grade == 0) {
        ShowLine("FAILED - Guild master cannot be deleted.", 1);
        return false;
    }
    if (!m_host.EnsureCharDB()) return false;
    CGameDB& db = m_host.CharDB();
    const std::uint32_t charNo = m_pending.charNo;
    // Leaving the guild, ending the friendships and deleting the character go together: when
    // one fails, none of them stays done.
    if (!db.BeginTransaction()) {
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    if (member.guildNo != 0 && !db.guild.p_Guild_Member_Leave(db, member.guildNo, charNo)) {
        db.EndTransaction(false);
        ShowLine("FAILED - Leave guild.", 1);
        return false;
    }
    if (!db.friends.p_Friend_Del_All(db, charNo)) {
        db.EndTransaction(false);
        ShowLine("FAILED - Delete all friendship.", 1);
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
    CharacterLoginRecord deleted;
    if (!db.GetLoginData(charNo, deleted)) {
        ShowRow(kDeletedDataFailedRow, 1);
        return false;
    }
    m_pending.name = deleted.name;
    m_pending.deleted = deleted.deleted;
    m_pending.deleteDate = deleted.deleteDate;
    WriteBaseData(m_pending);
    if (!m_manager.SendDeletedNotice(charNo)) {
        ShowLine(
            FormatText("Send - _DeleteCharacterFromDB - ERROR = %s", GetErrorText(0, 1).c_str()),
            1);
    }
    return true;
}
