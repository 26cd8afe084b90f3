/*
 * The character editor form. It finds an account by ID or by number in the chosen world, lists
 * that account's characters in the Char ID combo, and loads one character, by name or by number,
 * through CLoadedCharacter. HandOver then gives every sheet page its record, but only when every
 * load step succeeded; after a failure each page gets null and shows nothing. NoteTarget keeps a
 * copy of the user and character numbers after each character load, and ActionRecord stamps
 * operator log records with that copy. The reloads and WriteWedding work on the loaded character's
 * world, not the one chosen in the list.
 */
#include "accounts/formchareditor.h"

#include "accounts/chareditor/formchareditorsheet.h"
#include "foundation/codepage.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

// The controls ControlTable hands out; the Char ID combo is sorted and takes both typed text and
// picks from the listed names.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Character editor", ui::Flag::Wide},
    {CFormCharEditor::IDC_SERVER, ui::Kind::DropList, "Server"},
    {CFormCharEditor::IDC_USER_ID, ui::Kind::Edit, "User ID", ui::Flag::NewRow},
    {CFormCharEditor::IDC_LOAD_USER_ID, ui::Kind::Button, "Load"},
    {CFormCharEditor::IDC_USER_NO, ui::Kind::NumberEdit, "User No"},
    {CFormCharEditor::IDC_LOAD_USER_NO, ui::Kind::Button, "Load"},
    {CFormCharEditor::IDC_EDIT_USER, ui::Kind::Button, "Edit user"},
    {CFormCharEditor::IDC_CHAR_ID, ui::Kind::Combo, "Char ID", ui::Flag::NewRow | ui::Flag::Sort},
    {CFormCharEditor::IDC_LOAD_CHAR_ID, ui::Kind::Button, "Load"},
    {CFormCharEditor::IDC_CHAR_NO, ui::Kind::NumberEdit, "Char No"},
    {CFormCharEditor::IDC_LOAD_CHAR_NO, ui::Kind::Button, "Load"},
    {CFormCharEditor::IDC_INCLUDE_DELETED, ui::Kind::Check, "Include deleted character"},
    {CFormCharEditor::IDC_SHEET, ui::Kind::Frame, "Property sheet here", ui::Flag::Wide},
};

// Rows of the message text table; the 2xx rows and kWeddingFailedRow are shown as warnings.
constexpr MsgRow kFindUserIdRow = 100, kFindUserNoRow = 101, kListedRow = 102;
constexpr MsgRow kFindCharIdRow = 120, kFindCharNoRow = 121;
constexpr MsgRow kNoUserIdRow = 200, kNoUserNoRow = 201, kCountFailedRow = 202,
                 kNoCharactersRow = 203, kListFailedRow = 204, kListTooLongRow = 205,
                 kLoginDataFailedRow = 206, kNoSuchCharacterRow = 213;
constexpr MsgRow kWeddingWrittenRow = 127, kWeddingFailedRow = 293;
// What the find takes of a typed character ID, in bytes of the game's code page.
constexpr std::size_t kCharIdLimit = 255;

// Zero when the quest data table is not there; CLoadedCharacter calls this as its questCount.
std::size_t QuestTableCount() { return g_pQuestDataBox ? g_pQuestDataBox->Count() : 0; }

// The number of the character whose ID is the typed text; 0 when there is none. A character
// the game's code page cannot hold is in no character's ID, and the text without it could be
// another character's, so such a text is not looked for.
std::uint32_t FindCharacter(CGameDB& db, const std::string& typed) {
    if (!CodePage::ToGame(typed)) return 0;
    return db.character.p_Char_Find(db, CodePage::Fitting(typed, kCharIdLimit));
}

}  // namespace

// The database callback reaches m_charDB through this only when a load step runs, which is after
// construction has finished.
CFormCharEditor::CFormCharEditor(ConsoleContext& context, SkillPageFactory makeSkillPage)
    : CToolForm(context, ToolKey::kCharEditor),
      m_makeSkillPage(makeSkillPage),
      m_loaded(
          context.texts.Msg, context.messages,
          [this](kit::World world) { return m_charDB.For(world); }, &QuestTableCount) {}

CFormCharEditor::~CFormCharEditor() = default;

void CFormCharEditor::ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                                    int warn) const {
    ShowLine(FormatRow(Msg().GetText(row), values), warn);
}

std::span<const ui::ControlSpec> CFormCharEditor::ControlTable() const { return kControls; }

// m_includeDeleted is the check box as 0 or 1; ListCharacters tests it against 0.
void CFormCharEditor::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_CHAR_ID, m_charId);
    dx.Text(IDC_USER_ID, m_userId);
    dx.Text(IDC_CHAR_NO, m_charNo);
    dx.Text(IDC_USER_NO, m_userNo);
    dx.Check(IDC_INCLUDE_DELETED, m_includeDeleted);
}

void CFormCharEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormCharEditor::OnCbnSelchangeServer);
    On(IDC_LOAD_USER_ID, ui::Event::Clicked, &CFormCharEditor::OnBnClickedLoadUserID);
    On(IDC_LOAD_USER_NO, ui::Event::Clicked, &CFormCharEditor::OnBnClickedLoadUserNo);
    On(IDC_EDIT_USER, ui::Event::Clicked, &CFormCharEditor::OnBnClickedEditUser);
    On(IDC_LOAD_CHAR_ID, ui::Event::Clicked, &CFormCharEditor::OnBnClickedLoadCharID);
    // Picking a name in the combo loads that character at once, the same as its Load button.
    On(IDC_CHAR_ID, ui::Event::SelChange, &CFormCharEditor::OnBnClickedLoadCharID);
    // Wrapped in a lambda because the handler returns the character number and takes no notify
    // argument.
    On(IDC_LOAD_CHAR_NO, ui::Event::Clicked,
       [this](const ui::Notify&) { OnBnClickedLoadCharNo(); });
    for (int id : {IDC_USER_ID, IDC_USER_NO, IDC_CHAR_ID, IDC_CHAR_NO})
        On(id, ui::Event::KeyDown, &CFormCharEditor::OnEnter);
}

// Every page is activated here, so HandOver can reach each one before the operator has opened it.
void CFormCharEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormCharEditorSheet>(Context(), *this, m_makeSkillPage);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    ShowWorld({Combo(IDC_SERVER).GetCurSel()});
    // The number edits start at 0, so that finding by one key never trips over another's
    // empty edit.
    UpdateData(false);
}

void CFormCharEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

// Goes through the selection handler, so m_world follows whatever the list really selected.
void CFormCharEditor::ShowWorld(kit::World world) {
    Combo(IDC_SERVER).SetCurSel(world.position);
    OnCbnSelchangeServer();
}

// Loads by number in the world already chosen.
void CFormCharEditor::OpenCharacter(std::uint32_t charNo) {
    m_charNo = charNo;
    UpdateData(false);
    OnBnClickedLoadCharNo();
}

// The load runs, and the tool is brought forward, whether or not the character loaded.
void CFormCharEditor::ShowCharacter(kit::World world, std::uint32_t charNo) {
    ShowWorld(world);
    m_charNo = charNo;
    UpdateData(false);
    OnBnClickedLoadCharNo();
    Context().shell.OpenTool(ToolKey::kCharEditor);
}

// Only the character already shown is reloaded. A number of 0, another world, or a failed last
// load, which leaves m_loaded.world as none, does nothing.
void CFormCharEditor::RefreshCharacter(kit::World world, std::uint32_t charNo) {
    if (charNo != 0 && m_loaded.world == world && m_loaded.base.charNo == charNo)
        ReloadCharacter();
}

// The loaded world is set to none before HandOver(kBase), so every page gets null and no reload
// can find a character afterwards. NoteTarget runs after the user number is zeroed, so later log
// records carry 0 for the user.
void CFormCharEditor::ForgetOperatorWork() {
    if (!m_sheet) return;
    ForgetCharacter();
    m_loaded.world = kit::World::None();
    HandOver(CLoadedCharacter::kBase);
    m_userId.clear();
    m_userNo = 0;
    m_includeDeleted = 0;
    NoteTarget();
    UpdateData(false);
    m_sheet->ForgetOperatorWork();
}

// Enter in any of the four edits acts as that edit's Load button.
void CFormCharEditor::OnEnter(const ui::Notify& notify) {
    if (notify.key != ui::Key::Enter) return;
    if (notify.id == IDC_USER_ID)
        OnBnClickedLoadUserID();
    else if (notify.id == IDC_USER_NO)
        OnBnClickedLoadUserNo();
    else if (notify.id == IDC_CHAR_ID)
        OnBnClickedLoadCharID();
    else
        OnBnClickedLoadCharNo();
}

void CFormCharEditor::OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

// The target numbers come from the copy taken by NoteTarget, so numbers typed after a load do not
// change what the log names.
OpLogRecord CFormCharEditor::ActionRecord(kit::World world, std::uint16_t typeCode,
                                          std::string text) const {
    OpLogRecord record = Context().actions.ForAction(typeCode, std::move(text));
    record.targetNumber = m_opUserNo;
    record.targetText = ServerInfoList::WorldTargetText(Context().serverInfo, world.position);
    record.value = m_opCharNo;
    return record;
}

void CFormCharEditor::NoteTarget() {
    m_opUserNo = static_cast<std::int32_t>(m_userNo);
    m_opCharNo = static_cast<std::int32_t>(m_charNo);
}

// Clears the character key fields, the listed names and the base page; the other pages keep their
// records until the next HandOver.
void CFormCharEditor::ForgetCharacter() {
    m_charId.clear();
    m_charNo = 0;
    Combo(IDC_CHAR_ID).ResetContent();
    m_sheet->base.Clear();
}

// The old character is forgotten and the number zeroed and shown before the look-up, which writes
// its result straight into m_userNo; ListCharacters shows what it found.
void CFormCharEditor::OnBnClickedLoadUserID() {
    UpdateData(true);
    ForgetCharacter();
    m_userNo = 0;
    UpdateData(false);
    ShowFormatted(kFindUserIdRow, {m_userId});
    if (!Context().worlds.GetUserNoFromUserID(m_userId, &m_userNo, m_world.position)) {
        ShowRow(kNoUserIdRow, 1);
        return;
    }
    ListCharacters();
}

// A number with no ID still lists its characters, with the ID left empty.
void CFormCharEditor::OnBnClickedLoadUserNo() {
    UpdateData(true);
    ForgetCharacter();
    m_userId.clear();
    UpdateData(false);
    ShowFormatted(kFindUserNoRow, {static_cast<long long>(m_userNo)});
    if (!Context().worlds.GetUserIDFromUserNo(&m_userId, m_userNo, m_world.position)) {
        ShowRow(kNoUserNoRow, 1);
        m_userId.clear();
    }
    ListCharacters();
}

void CFormCharEditor::LoadAccount(int world, std::uint32_t userNo) {
    ShowWorld({world});
    m_userNo = userNo;
    UpdateData(false);
    OnBnClickedLoadUserNo();
}

void CFormCharEditor::OnBnClickedEditUser() {
    Context().shell.OpenAccount(ToolKey::kAccountEditor, m_world.position, m_userNo);
}

// A failed count or list warns once and leaves the combo as it was. An empty list with no unread
// login records shows the no-characters line. Otherwise each unread login record adds its own
// warning line. With 3 characters listed and 1 record unread, there is one warning, three names in
// the combo, and a listed line that says 3.
void CFormCharEditor::ListCharacters() {
    UpdateData(false);
    CGameDB* db = m_charDB.For(m_world);
    if (!db) return;
    const AccountCharacters list = db->GetAccountCharacters(m_userNo, m_includeDeleted != 0);
    switch (list.outcome) {
        case AccountCharacters::kCountFailed: ShowRow(kCountFailedRow, 1); return;
        case AccountCharacters::kListFailed: ShowRow(kListFailedRow, 1); return;
        case AccountCharacters::kListed: break;
    }
    if (list.characters.empty() && list.unreadLogins == 0) {
        ShowRow(kNoCharactersRow);
        return;
    }
    if (list.overCount) ShowRow(kListTooLongRow, 1);
    for (std::size_t n = 0; n < list.unreadLogins; ++n) ShowRow(kLoginDataFailedRow, 1);
    ui::ComboCtrl& names = Combo(IDC_CHAR_ID);
    names.ResetContent();
    for (const CharacterLoginRecord& character : list.characters) names.AddString(character.name);
    ShowFormatted(kListedRow, {static_cast<long long>(list.characters.size())});
}

// A name picked in the combo wins over the typed text. With nothing picked, the combo is emptied
// and the typed text is looked for. The world is copied once, so the find and the load use the
// same database.
void CFormCharEditor::OnBnClickedLoadCharID() {
    UpdateData(true);
    const kit::World world = m_world;
    CGameDB* db = m_charDB.For(world);
    if (!db) return;
    ui::ComboCtrl& list = Combo(IDC_CHAR_ID);
    if (int selected = list.GetCurSel(); selected >= 0) {
        m_charId = list.GetLBText(selected);
    } else {
        list.ResetContent();
    }
    ShowFormatted(kFindCharIdRow, {m_charId});
    const std::uint32_t found = FindCharacter(*db, m_charId);
    if (found == 0) {
        m_charNo = 0;
        // A look-up that lost the link has said so; the character is not missing for it.
        if (db->IsConnected()) ShowRow(kNoSuchCharacterRow, 1);
        UpdateData(false);
        return;
    }
    // The user fields follow the loaded character only when every step loaded; NoteTarget then
    // copies whatever the fields hold, even after a failure.
    if (LoadCharacter(world, found)) {
        m_charNo = found;
        m_userNo = m_loaded.base.userNo;
        Context().worlds.GetUserIDFromUserNo(&m_userId, m_userNo, world.position);
    }
    UpdateData(false);
    NoteTarget();
}

// Returns m_charNo, which is unchanged by the load. On success the combo is emptied, because its
// names belonged to the last account list and not to this character.
std::uint32_t CFormCharEditor::OnBnClickedLoadCharNo() {
    UpdateData(true);
    ShowFormatted(kFindCharNoRow, {static_cast<long long>(m_charNo)});
    const kit::World world = m_world;
    if (!m_charDB.For(world)) return 0;
    if (LoadCharacter(world, m_charNo)) {
        m_charId = m_loaded.base.name;
        m_userNo = m_loaded.base.userNo;
        Context().worlds.GetUserIDFromUserNo(&m_userId, m_userNo, world.position);
        Combo(IDC_CHAR_ID).ResetContent();
    }
    UpdateData(false);
    NoteTarget();
    return m_charNo;
}

// HandOver runs whatever the result, so a failed load empties every page rather than leaving the
// last character's records on them.
bool CFormCharEditor::LoadCharacter(kit::World world, std::uint32_t charNo) {
    CLoadedCharacter::Step loaded = m_loaded.Load(world, charNo);
    HandOver(loaded);
    return loaded == CLoadedCharacter::kAllLoaded;
}

// Uses the loaded world, not the chosen one, and does nothing after a failed load, since that
// leaves the world as none.
bool CFormCharEditor::ReloadCharacter() {
    return !m_loaded.world.IsNone() && LoadCharacter(m_loaded.world, LoadedCharNo());
}

// The base page gets the record paired with its world; the log page's results are cleared on every
// hand-over, loaded or not.
void CFormCharEditor::HandOver(CLoadedCharacter::Step loadedUpTo) {
    const bool all = loadedUpTo == CLoadedCharacter::kAllLoaded;
    CFormCharEditorSheet& sheet = *m_sheet;
    if (all)
        sheet.base.ShowCharacter({m_loaded.base, m_loaded.world});
    else
        sheet.base.ForgetLoaded();
    sheet.item.ShowItems(all ? &m_loaded.items : nullptr);
    sheet.skill.ShowSkills(all ? &m_loaded.skills : nullptr, all ? m_loaded.base.shape[1] : 0, 1);
    sheet.masterPupils.ShowMasterPupils(all ? &m_loaded.masterPupils : nullptr);
    sheet.log.ClearResults();
    sheet.friends.ShowFriends(all ? &m_loaded.friends : nullptr);
    sheet.title.SetTitleRecord(all ? &m_loaded.titles : nullptr);
    sheet.quest.SetQuestList(all ? &m_loaded.quests : nullptr);
    sheet.state.ShowStates(all ? &m_loaded.states : nullptr);
    sheet.misc.ShowOptions(all ? &m_loaded.misc : nullptr);
    sheet.chargedBuff.ShowBuffs(all ? &m_loaded.chargedBuffs : nullptr);
    sheet.holyPromise.ShowHolyPromise(all ? &m_loaded.holyPromise : nullptr);
    sheet.wedding.SetWeddingData(all ? &m_loaded.wedding : nullptr);
}

// A failed read passes null, so the skill page empties instead of showing records that are stale.
bool CFormCharEditor::ReloadSkills() {
    const bool loaded = m_loaded.ReloadSkills();
    m_sheet->skill.ShowSkills(loaded ? &m_loaded.skills : nullptr,
                              loaded ? m_loaded.base.shape[1] : 0, 0);
    return loaded;
}

bool CFormCharEditor::ReloadHolyPromise() {
    const bool loaded = m_loaded.ReloadHolyPromise();
    m_sheet->holyPromise.ShowHolyPromise(loaded ? &m_loaded.holyPromise : nullptr);
    return loaded;
}

// The read goes into a fresh list, so a failed read keeps the records already held and returns
// null. No page is updated here.
const ChargedBuffList* CFormCharEditor::ReloadChargedBuffs() {
    CGameDB* db = LoadedCharDB();
    ChargedBuffList fresh;
    if (!db || !db->GetChargedBuffList(LoadedCharNo(), fresh)) return nullptr;
    m_loaded.chargedBuffs = std::move(fresh);
    return &m_loaded.chargedBuffs;
}

// Needs a loaded character's database. The dates are written with their fractions zeroed. The
// wedding is read again whether or not the write succeeded, so the page shows what the database
// holds; the result returned is the write's.
bool CFormCharEditor::WriteWedding(const WeddingData& wedding) {
    CGameDB* db = LoadedCharDB();
    if (!db) return false;
    const std::uint32_t charNo = LoadedCharNo();
    WeddingRecord record{
        charNo,           wedding.partnerCharNo, wedding.mainStatus,   wedding.subStatus,
        wedding.mainDate, wedding.subDate,       wedding.marriedCount, wedding.disagreeCount};
    record.mainDate.fraction = record.subDate.fraction = 0;
    const bool written = db->SetWeddingStatus(record);
    ShowRow(written ? kWeddingWrittenRow : kWeddingFailedRow, written ? 0 : 1);
    if (m_loaded.ReloadWedding()) {
        m_sheet->wedding.SetWeddingData(&m_loaded.wedding);
    } else {
        ShowLine("FAIL - Refresh Character Wedding.", 1);
        m_sheet->wedding.SetWeddingData(nullptr);
    }
    return written;
}
