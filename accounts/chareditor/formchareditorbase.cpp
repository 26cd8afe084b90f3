/*
 * Implements the character base page. The control tables map each control to a record field and
 * name its change record, and ShowCharacter fills the controls from a loaded character and its
 * guild. Apply writes the shape, then a repair or delete, then the base data to the loaded
 * character's database, and reloads through the host. A delete first asks the world manager server
 * through m_manager, whose reply arrives in OnDeleteReply while m_pending holds the edited record.
 * Find and kick also go through m_manager and show their line in the result field. m_showing keeps
 * the stat handler from reacting to text the page sets itself.
 */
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

// Dates are shown as timestamp text and are read-only, so they are never written back.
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
    kit::Writes<Record>({Base::IDC_APPLY, ui::Kind::Button, "Apply", NewRow}),
    {Base::IDC_GUILD_EDITOR, ui::Kind::Button, "Guild Editor"},
    {Base::IDC_FIND_USER, ui::Kind::Button, "Check user in game"},
    {Base::IDC_KICK_USER, ui::Kind::Button, "Kick user"},
};

// The order in which a base-data write records its changes, which is not the controls' order.
// The shape's records come with the shape's own write, before these.
constexpr int kBaseRecordOrder[] = {
    Base::IDC_CHAR_ID, Base::IDC_LEVEL,      Base::IDC_EXP,        Base::IDC_MONEY,
    Base::IDC_FAME,    Base::IDC_FLAGS,      Base::IDC_HP,         Base::IDC_SP,
    Base::IDC_AP,      Base::IDC_HPS,        Base::IDC_SPS,        Base::IDC_PS,
    Base::IDC_GS,      Base::IDC_LOGIN_ZONE, Base::IDC_LOGIN_X,    Base::IDC_LOGIN_Y,
    Base::IDC_STR,     Base::IDC_CON,        Base::IDC_DEX,        Base::IDC_INT,
    Base::IDC_MEN,     Base::IDC_POOL,       Base::IDC_ADMIN_LEVEL};

// Built once on first use: the three control groups in order, an empty second part and the order
// in which changes are recorded.
const kit::FieldTable<Record>& BaseFieldTable() {
    static const kit::FieldTable<Record> table{
        {kBaseFields, kShapeFields, kOtherControls}, {}, kBaseRecordOrder};
    return table;
}

// The five stat edits, in the order of their spins IDC_SPIN_FIRST to IDC_SPIN_FIRST + 4.
constexpr int kStatIds[] = {Base::IDC_STR, Base::IDC_CON, Base::IDC_DEX, Base::IDC_INT,
                            Base::IDC_MEN};
constexpr int kShapeIds[] = {Base::IDC_RACE, Base::IDC_CLASS,      Base::IDC_GENDER,
                             Base::IDC_HAIR, Base::IDC_HAIR_COLOR, Base::IDC_FACE};
constexpr int kDateIds[] = {Base::IDC_LAST_LOGIN, Base::IDC_CREATED, Base::IDC_DELETE_DATE};
// Indexed by guild grade, 0 to 6; ShowGuild shows any higher grade as its number.
constexpr const char* kGradeNames[] = {
    "Master",    "Vicemaster", "Senior", "Guard/Royal Guard/Guard Knight",
    "Commander", "Soldier",    "Member"};

// Action types of the page: a changed field, a deleted and a repaired character.
constexpr std::uint16_t kChangeType = OpLogType(120, 10), kDeleteType = OpLogType(120, 12),
                        kRepairType = OpLogType(120, 13);

// Rows of the message text table that ShowRow shows.
constexpr MsgRow kReloadedRow = 122, kReloadFailedRow = 216, kNothingLoadedRow = 214,
                 kShapeFailedRow = 215, kBaseDataFailedRow = 217, kDeleteFailedRow = 218,
                 kDeletedDataFailedRow = 219;
constexpr MsgRow kRepairCountRow = 281, kRepairListRow = 282,
                 kRepairTooManyRow = 283, kRepairLoginDataRow = 284, kRepairNoSlotRow = 285,
                 kRepairIdTakenRow = 286;
// Slots 0 to 3 of an account, which Repair searches for a free one.
constexpr int kSlots = 4;
// A repaired character's ID is cut to this many bytes.
constexpr std::size_t kRepairIdBytes = 16;
// Name text of a class-name record starts at byte 5 and is 48 bytes long; a race name starts at
// byte 5 and is 32 bytes long.
constexpr std::size_t kClassNameOffset = 5, kClassNameBytes = 48;
constexpr std::size_t kRaceNameOffset = 5, kRaceNameBytes = 32;

// The names of a name table, "%d-%s" of the row index and the name.
void FillNames(ui::ComboCtrl& list, const TvdFile& table, std::size_t offset, std::size_t bytes) {
    // Each item's data is its row index. A row too short for the name still gets an item with an
    // empty name, as "3-", so indices stay aligned with rows.
    list.ResetContent();
    for (std::uint32_t row = 0; row < table.RecordCount(); ++row) {
        std::string name;
        if (table.GetRecordSize(row) >= offset + bytes)
            name = GameTextToUtf8(BoundedText(table.GetRecord(row) + offset, bytes));
        int index = list.AddString(FormatText("%u-%s", row, name.c_str()));
        list.SetItemData(index, row);
    }
}

// Item data is the text's index, so choosing "1 Male" selects value 1.
void FillNumbers(ui::ComboCtrl& list, const std::vector<std::string>& texts) {
    list.ResetContent();
    for (std::size_t value = 0; value < texts.size(); ++value)
        list.SetItemData(list.AddString(texts[value]), value);
}

}  // namespace

// Class 0 or less is race 0, 1 to 14 race 1, 15 to 21 race 2, and any higher class race 3; class
// 15, for example, gives race 2.
std::uint8_t CFormCharEditorBase::RaceOfClass(int characterClass) {
    if (characterClass <= 0) return 0;
    if (characterClass <= 14) return 1;
    if (characterClass <= 21) return 2;
    return 3;
}

CFormCharEditorBase::CFormCharEditorBase(ConsoleContext& console, CharEditorHost& host)
    : EditorPage("Base", console, BaseFieldTable(), MenuAuthorityTable::kCharacterBase),
      m_host(host),
      m_manager(*this, console.texts.Msg, console.messages) {}

// The session is closed first so that no reply reaches a page being destroyed.
CFormCharEditorBase::~CFormCharEditorBase() { m_manager.Close(); }

// The base exchange runs first; these four texts are the ones the page fills itself.
void CFormCharEditorBase::DoDataExchange(ui::DataExchange& dx) {
    EditorPage::DoDataExchange(dx);
    dx.Text(IDC_GUILD_NO, m_guildNo);
    dx.Text(IDC_GRADE, m_gradeName);
    dx.Text(IDC_GUILD_NAME, m_guildName);
    dx.Text(IDC_RESULT, m_resultLine);
}

// Any ID other than the first four falls to mental power; callers pass only kStatIds.
std::uint8_t& CFormCharEditorBase::StatOf(int id) {
    switch (id) {
        case IDC_STR: return m_shown.strength;
        case IDC_CON: return m_shown.constitution;
        case IDC_DEX: return m_shown.dexterity;
        case IDC_INT: return m_shown.intelligence;
        default: return m_shown.mentalPower;
    }
}

void CFormCharEditorBase::ConnectHandlers() {
    EditorPage::ConnectHandlers();
    On(IDC_APPLY, ui::Event::Clicked, &CFormCharEditorBase::OnApply);
    On(IDC_GUILD_EDITOR, ui::Event::Clicked, &CFormCharEditorBase::OnGuildEditor);
    On(IDC_FIND_USER, ui::Event::Clicked, &CFormCharEditorBase::OnFindUser);
    On(IDC_KICK_USER, ui::Event::Clicked, &CFormCharEditorBase::OnKickUser);
    On(IDC_CLASS, ui::Event::SelChange, &CFormCharEditorBase::OnClassChanged);
    // Each stat edit reports every text change, including the spins' changes, to OnStatChanged.
    for (int id : kStatIds) On(id, ui::Event::Changed, &CFormCharEditorBase::OnStatChanged);
}

void CFormCharEditorBase::OnInitDialog() {
    // Spin ranges come from the shared field table and are set before the lists are filled.
    BaseFieldTable().SetSpinRanges(*this);
    FillShapeLists();
}

void CFormCharEditorBase::FillShapeLists() {
    FillNames(Combo(IDC_CLASS), g_ClassNameTable, kClassNameOffset, kClassNameBytes);
    FillNames(Combo(IDC_RACE), g_RaceNameInfoTable, kRaceNameOffset, kRaceNameBytes);
    FillNumbers(Combo(IDC_GENDER), {"0 Female", "1 Male"});
    std::vector<std::string> numbers;
    for (int n = 0; n < 100; ++n) numbers.push_back(std::to_string(n));
    // Hair type, hair color and face each offer 0 to 99.
    for (int id : {IDC_HAIR, IDC_HAIR_COLOR, IDC_FACE}) FillNumbers(Combo(id), numbers);
}

void CFormCharEditorBase::ShowCharacter(const kit::Loaded<CharacterBaseRecord>& character) {
    // Set so that the stat texts written by Show do not move points from the pool.
    m_showing = true;
    // The guild fields are set before Show, so the data exchange inside Show picks them up.
    ShowGuild(character.record.guildMember);
    Show(character);
    m_showing = false;
}

void CFormCharEditorBase::ShowGuild(const GuildMemberRecord& member) {
    m_guildNo = member.guildNo;
    m_guildName.clear();
    m_gradeName.clear();
    // Guild number 0 means no guild and leaves name and grade empty.
    if (m_guildNo == 0) return;
    m_gradeName =
        member.grade < std::size(kGradeNames) ? kGradeNames[member.grade] : std::to_string(member.grade);
    GuildNameRecord name;
    name.guildNo = m_guildNo;
    CGameDB* db = m_host.LoadedCharDB();
    // Without a loaded database, or when the lookup fails, the name stays empty and a failure line
    // is shown.
    if (db && db->guild.p_Guild_GetName(*db, name))
        m_guildName = name.name;
    else
        ShowLine(FormatText("FAILED - Get my guild name(GuildNo=%u)", m_guildNo), 1);
}

void CFormCharEditorBase::Clear() {
    // Show({}) resets the fields to an empty record; the list selections and dates below are set
    // only once the window exists.
    m_showing = true;
    m_guildNo = 0;
    m_guildName.clear();
    m_gradeName.clear();
    m_resultLine.clear();
    Show({});
    if (IsCreated()) {
        for (int id : kShapeIds) Combo(id).SetCurSel(-1);
        // An empty page shows the present moment in its dates.
        const std::string now = GetTimeStampText(0).substr(0, 19);
        for (int id : kDateIds) SetItemText(id, now);
        MarkChanges();
    }
    m_showing = false;
}

void CFormCharEditorBase::OnStatChanged(const ui::Notify& notify) {
    if (m_showing || !IsCreated()) return;
    // Only a whole number of 0 to 255 is a stat; anything else is still being typed, and the
    // other fields keep whatever the operator has typed into them so far.
    long long wanted = -1;
    // The typed value must fall in 0 to 255 because stats and the pool are single bytes.
    if (!kit::detail::ParseNumber(GetItemText(notify.id), wanted) || wanted < 0 || wanted > 255)
        return;
    std::uint8_t& stat = StatOf(notify.id);
    // Computed in int so that a negative or too large pool is caught. With pool 5 and strength 10,
    // typing 13 leaves 5 + 10 - 13 = 2; typing 20 would leave -5 and is refused.
    const int left = m_shown.redistributePoints + stat - static_cast<int>(wanted);
    // Set so that the texts written here do not call this handler again.
    m_showing = true;
    // More than 255 happens when a stat is lowered while the pool is already full.
    if (left < 0 || left > 255) {
        // Not enough free points: the stat keeps its value and the pool its points.
        SetItemText(notify.id, std::to_string(stat));
    } else {
        stat = static_cast<std::uint8_t>(wanted);
        m_shown.redistributePoints = static_cast<std::uint8_t>(left);
        SetItemText(IDC_POOL, std::to_string(left));
    }
    m_showing = false;
    MarkChanges();
}

void CFormCharEditorBase::OnClassChanged() {
    long long characterClass = 0;
    // Only a class below kClasses updates the race; the race list is disabled, so this is its only
    // way to change.
    if (kit::detail::ChosenValue(*this, IDC_CLASS, characterClass) && characterClass >= 0 &&
        characterClass < kClasses)
        kit::detail::ShowChoice(*this, IDC_RACE, RaceOfClass(static_cast<int>(characterClass)));
}

void CFormCharEditorBase::OnGuildEditor() {
    // The guild editor is pointed at the current guild when its form already exists; it is opened
    // either way.
    if (auto* editor = ToolFormOf<GuildSelector>(ToolKey::kGuildEditor))
        editor->SelectGuild(SubjectWorld().position, m_guildNo);
    Console().shell.OpenTool(ToolKey::kGuildEditor);
}

std::optional<CharacterBaseRecord> CFormCharEditorBase::BuildPending() {
    std::optional<CharacterBaseRecord> pending = TakeEdits();
    // When TakeEdits yields nothing, nothing is built and Apply stops.
    if (!pending) return std::nullopt;
    // The stats are read-only edits that their spins change, moving points from the pool.
    pending->strength = m_shown.strength;
    pending->constitution = m_shown.constitution;
    pending->dexterity = m_shown.dexterity;
    pending->intelligence = m_shown.intelligence;
    pending->mentalPower = m_shown.mentalPower;
    const std::uint8_t level = Console().loggedOn.level;
    // For any operator level other than developer or master, money keeps the loaded value and
    // their edit of it is dropped.
    if (level != OperatorLevel::kDeveloper && level != OperatorLevel::kMaster)
        pending->money = m_loaded.record.money;
    const int characterClass = pending->shape[1];
    // The race is always derived from the class; an unknown class keeps the loaded race.
    pending->shape[0] =
        characterClass < kClasses ? RaceOfClass(characterClass) : m_loaded.record.shape[0];
    return pending;
}

OpLogRecord CFormCharEditorBase::ActionRecord(kit::World world, std::uint16_t typeCode,
                                              std::string text) const {
    return m_host.ActionRecord(world, typeCode, std::move(text));
}

void CFormCharEditorBase::WriteAction(std::uint16_t typeCode, std::string text) {
    // The action is filed under the loaded character's world.
    Console().actions.Write(ActionRecord(m_loaded.world, typeCode, std::move(text)),
                            OpLogKind::kAll);
}

// While a request waits for the manager server, the window keeps working: a second Apply,
// find or kick waits until it is over.
void CFormCharEditorBase::OnApply() {
    // Ignored while a manager request is running, so m_pending is not overwritten by a second
    // Apply.
    if (m_manager.IsRequesting()) return;
    std::optional<CharacterBaseRecord> edited = BuildPending();
    if (!edited) return;
    // After a failed load the page still shows the character it no longer stands for.
    if (!m_loaded.IsLoaded()) {
        ShowRow(kNothingLoadedRow, 1);
        return;
    }
    CGameDB* db = m_host.LoadedCharDB();
    // Without a loaded database, Apply does nothing and shows no line.
    if (!db) return;
    CharacterBaseRecord pending = *edited;
    // The shape is written first, and its failure stops the repair, delete and base-data writes.
    if (!WriteShape(*db, pending)) return;
    if (pending.deleted != m_loaded.record.deleted) {
        if (pending.deleted) {
            // A delete goes no further here; DeleteFromDatabase writes the base data after the
            // database delete, and the reload follows the reply.
            RequestDelete(pending);
            return;
        }
        // A repair that was refused writes nothing: the character stays deleted.
        if (!Repair(*db, pending)) return;
        WriteAction(kRepairType, "Repair Character");
    }
    WriteBaseData(*db, pending);
    // Reloads even when the base-data write failed, so the page shows what the database now holds.
    Reload();
}

bool CFormCharEditorBase::WriteShape(CGameDB& db, const CharacterBaseRecord& pending) {
    const CharacterBaseRecord& loaded = m_loaded.record;
    // An unchanged shape writes and records nothing.
    if (pending.shape == loaded.shape) return true;
    if (!db.character.p_Char_SetShape(db, pending.charNo, pending.shape)) {
        ShowRow(kShapeFailedRow, 1);
        return false;
    }
    CharacterBaseRecord shaped = loaded;
    shaped.shape = pending.shape;
    // Only the shape differs between loaded and shaped, so only the shape's changes are recorded
    // here.
    RecordChanges(m_loaded.world, loaded, shaped, kChangeType, OpLogKind::kAll);
    return true;
}

bool CFormCharEditorBase::Repair(CGameDB& db, CharacterBaseRecord& pending) {
    const AccountCharacters list = db.GetAccountCharacters(pending.userNo, false);
    // Repair is refused when the account's characters cannot be counted or listed.
    switch (list.outcome) {
        case AccountCharacters::kCountFailed: ShowRow(kRepairCountRow, 1); return false;
        case AccountCharacters::kListFailed: ShowRow(kRepairListRow, 1); return false;
        case AccountCharacters::kListed: break;
    }
    // The account already holds too many characters to take one more back.
    if (list.overCount) {
        ShowRow(kRepairTooManyRow, 1);
        return false;
    }
    // Some login data of the account could not be read, so free slots cannot be known.
    if (list.unreadLogins > 0) {
        ShowRow(kRepairLoginDataRow, 1);
        return false;
    }
    std::set<int> taken;
    for (const CharacterLoginRecord& character : list.characters) taken.insert(character.slot);
    std::uint8_t slot = pending.slot;
    // A taken slot moves to the lowest free one; with slots 0, 1 and 3 taken and slot 1 wanted,
    // the character gets slot 2.
    if (taken.contains(slot)) {
        int free = 0;
        while (free < kSlots && taken.contains(free)) ++free;
        if (free == kSlots) {
            ShowRow(kRepairNoSlotRow, 1);
            return false;
        }
        slot = static_cast<std::uint8_t>(free);
    }
    // The ID is cut to 16 bytes and then at its first '~', so "Abc~1" becomes "Abc".
    std::string id = CodePage::Fitting(pending.name, kRepairIdBytes);
    id = id.substr(0, id.find('~'));
    std::uint32_t owner = db.character.p_Char_Find(db, id);
    // Owner 0 means the ID is free; the character's own number also passes.
    if (owner != 0 && owner != pending.charNo) {
        const std::string& row = Console().texts.Msg.GetText(kRepairIdTakenRow);
        ShowLine(FormatRow(row, {id, static_cast<long long>(owner)}), 1);
        return false;
    }
    // The adjusted ID, slot and undeleted flag reach the database through the base-data write that
    // follows.
    pending.name = id;
    pending.slot = slot;
    pending.deleted = 0;
    return true;
}

bool CFormCharEditorBase::WriteBaseData(CGameDB& db, CharacterBaseRecord& pending) {
    if (!db.character.p_Char_SetAllData(db, pending)) {
        ShowRow(kBaseDataFailedRow, 1);
        return false;
    }
    // The shape's changes were recorded with its own write.
    CharacterBaseRecord before = m_loaded.record;
    before.shape = pending.shape;
    RecordChanges(m_loaded.world, before, pending, kChangeType, OpLogKind::kAll);
    return true;
}

void CFormCharEditorBase::Reload() {
    const bool loaded = m_host.ReloadCharacter();
    // Shows row 122 on success and row 216 on failure, with 0 and 1 as ShowRow's second argument.
    ShowRow(loaded ? kReloadedRow : kReloadFailedRow, loaded ? 0 : 1);
}

kit::World CFormCharEditorBase::SubjectWorld() const {
    // Before any character is loaded, the world chosen on the host is used.
    return m_loaded.IsLoaded() ? m_loaded.world : m_host.ChosenWorld();
}

CCharManagerSession::Outcome CFormCharEditorBase::ConnectWorldManager(
    CCharManagerSession::Mode mode) {
    // The user no comes from the host, while the char no comes from the loaded record.
    return m_manager.Connect(Console().serverInfo, SubjectWorld().position, mode, m_host.UserNo(),
                             m_loaded.record.charNo);
}

// A manager server that was never asked cannot object, and the delete goes on without it; once
// it was asked, only its answer deletes.
void CFormCharEditorBase::RequestDelete(const CharacterBaseRecord& pending) {
    // Held for the whole of Connect, because the reply calls OnDeleteReply from inside its wait.
    m_pending = pending;
    if (ConnectWorldManager(CCharManagerSession::kDelete) ==
        CCharManagerSession::Outcome::kNotAsked)
        OnDeleteReply(1);
    // Cleared again so that a later reply with no delete waiting is turned away.
    m_pending = {};
}

void CFormCharEditorBase::OnFindUser() { AskWhere(CCharManagerSession::kFind); }

void CFormCharEditorBase::OnKickUser() { AskWhere(CCharManagerSession::kKick); }

void CFormCharEditorBase::AskWhere(CCharManagerSession::Mode mode) {
    // Ignored while a request runs. Only kNotAsked shows this line, because the session shows its
    // own line for every other failure.
    if (!m_manager.IsRequesting() &&
        ConnectWorldManager(mode) == CCharManagerSession::Outcome::kNotAsked)
        ShowLine("FIND USER FAILED - World Manager server connect fail.", 1);
}

void CFormCharEditorBase::OnResultLine(const std::string& line) {
    // Kept so that the data exchange shows the line even when it arrives before the window exists.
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
    // Cleared before Reload, and the page reloads whether the delete was done or refused.
    m_pending = {};
    Reload();
}

bool CFormCharEditorBase::DeleteFromDatabase() {
    const GuildMemberRecord& member = m_loaded.record.guildMember;
    // Grade 0 is the guild master, whom the delete refuses.
    if (member.guildNo != 0 && member.grade == 0) {
        ShowLine("FAILED - Guild master cannot be deleted.", 1);
        return false;
    }
    CGameDB* loadedDb = m_host.LoadedCharDB();
    if (!loadedDb) return false;
    CGameDB& db = *loadedDb;
    // The char no comes from the pending record, the one the manager server was asked about.
    const std::uint32_t charNo = m_pending.charNo;
    // Leaving the guild, ending the friendships and deleting the character go together: when
    // one fails, none of them stays done.
    if (!db.BeginTransaction()) {
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    // Without a guild there is nothing to leave, and the guild step is skipped.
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
    // A nonzero result of p_Char_Delete counts as failure.
    if (db.character.p_Char_Delete(db, charNo) != 0) {
        db.EndTransaction(false);
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    if (!db.EndTransaction(true)) {
        ShowRow(kDeleteFailedRow, 1);
        return false;
    }
    // The action is written only after the commit succeeds.
    WriteAction(kDeleteType, "Delete Character");
    CharacterLoginRecord deleted;
    // Reads back the name, deleted flag and delete date that the delete set, so the base-data
    // write below keeps them and does not undo the delete.
    if (!db.GetLoginData(charNo, deleted)) {
        ShowRow(kDeletedDataFailedRow, 1);
        return false;
    }
    m_pending.name = deleted.name;
    m_pending.deleted = deleted.deleted;
    m_pending.deleteDate = deleted.deleteDate;
    // Writes the operator's other edits; its failure shows its own row but does not change the
    // result.
    WriteBaseData(db, m_pending);
    // A failed notice shows an error line, but the delete is already committed, so the result
    // stays true.
    if (!m_manager.SendDeletedNotice(charNo)) {
        ShowLine(
            FormatText("Send - _DeleteCharacterFromDB - ERROR = %s", GetErrorText(0, 1).c_str()),
            1);
    }
    return true;
}
