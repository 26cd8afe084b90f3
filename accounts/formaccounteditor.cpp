/*
 * The account editor form: it builds its controls from a table, creates the property sheet on
 * first update, and loads one account by ID or by number from the chosen world's account database.
 * A successful read goes through TakeAccount, which copies the number and ID into the form's
 * fields and shows the record, paired with its world, on the sheet's base page. A failed read by
 * number leaves the pages empty and carries only the number. m_world, m_userNo, m_userId and
 * m_countText are shared by every handler; UpdateData moves them to and from the controls.
 * ActionRecord stamps operator log records with the loaded account's number and the world written.
 */
#include "accounts/formaccounteditor.h"

#include "accounts/accounteditor/formaccounteditorsheet.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldlink.h"

namespace {

using Form = CFormAccountEditor;

// The controls ControlTable hands out; each id here is one of the IDC_ constants that
// DoDataExchange and ConnectHandlers refer to, and entry 0 is a caption with neither.
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Account editor", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_USER_ID, ui::Kind::Edit, "User ID", ui::Flag::NewRow},
    {Form::IDC_LOAD_USER_ID, ui::Kind::Button, "Load"},
    {Form::IDC_USER_NO, ui::Kind::NumberEdit, "User No"},
    {Form::IDC_LOAD_USER_NO, ui::Kind::Button, "Load"},
    {Form::IDC_EDIT_CHARACTER, ui::Kind::Button, "Edit user character"},
    {Form::IDC_USER_COUNT, ui::Kind::Button, "Get User Count"},
    {Form::IDC_COUNT_TEXT, ui::Kind::Static, " ? user registed", ui::Flag::Wide},
    {Form::IDC_SHEET, ui::Kind::Frame, "Property sheet here", ui::Flag::Wide},
};

// Rows of the message text table that ShowRow and ShowFormatted print; kNoUserIdRow is shown as a
// warning.
constexpr MsgRow kLoadedRow = 12, kFindUserIdRow = 130, kFindUserNoRow = 131,
                 kCountRow = 132, kNoUserIdRow = 200;

}  // namespace

CFormAccountEditor::CFormAccountEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kAccountEditor) {}

CFormAccountEditor::~CFormAccountEditor() = default;

std::span<const ui::ControlSpec> CFormAccountEditor::ControlTable() const { return kControls; }

// UpdateData(true) copies the controls into these three fields, and UpdateData(false) shows the
// fields in the controls.
void CFormAccountEditor::DoDataExchange(ui::DataExchange& dx) {
    dx.Text(IDC_USER_NO, m_userNo);
    dx.Text(IDC_USER_ID, m_userId);
    dx.Text(IDC_COUNT_TEXT, m_countText);
}

void CFormAccountEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormAccountEditor::OnCbnSelchangeServer);
    On(IDC_LOAD_USER_ID, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedLoadUserID);
    On(IDC_LOAD_USER_NO, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedLoadUserNo);
    On(IDC_USER_COUNT, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedUserCount);
    On(IDC_EDIT_CHARACTER, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedEditCharacter);
    // Enter in either edit acts as that edit's Load button; OnEnter tells them apart by the
    // notifying id.
    for (int id : {IDC_USER_ID, IDC_USER_NO})
        On(id, ui::Event::KeyDown, &CFormAccountEditor::OnEnter);
}

// The sheet must exist before anything reaches Account or the pages. m_world is then taken from
// the list's own selection, not from an assumed first world.
void CFormAccountEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormAccountEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateFirstPages();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    ShowWorld({Combo(IDC_SERVER).GetCurSel()});
    UpdateData(false);
}

// Before OnToolInitialUpdate there is no sheet, and the level is dropped.
void CFormAccountEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

// Puts the fields back to their starting values, the count text included, before the pages forget
// their own work.
void CFormAccountEditor::ForgetOperatorWork() {
    if (!m_sheet) return;
    m_userNo = 0;
    m_userId.clear();
    m_countText = " ? user registed";
    UpdateData(false);
    m_sheet->ForgetOperatorWork();
}

// m_world is read back from the list, so it is whatever the list really selected after SetCurSel,
// not the asked position.
void CFormAccountEditor::ShowWorld(kit::World world) {
    Combo(IDC_SERVER).SetCurSel(world.position);
    m_world = {Combo(IDC_SERVER).GetCurSel()};
}

void CFormAccountEditor::OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

void CFormAccountEditor::ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                                       int warn) const {
    ShowLine(FormatRow(Msg().GetText(row), values), warn);
}

void CFormAccountEditor::OnEnter(const ui::Notify& notify) {
    if (notify.key != ui::Key::Enter) return;
    if (notify.id == IDC_USER_ID)
        OnBnClickedLoadUserID();
    else
        OnBnClickedLoadUserNo();
}

// Needs the sheet; it is dereferenced without a check.
const kit::Loaded<AccountRecord>& CFormAccountEditor::Account() const {
    return m_sheet->base.LoadedRecord();
}

std::string CFormAccountEditor::WorldName(kit::World world) const {
    return ServerInfoList::WorldName(Context().serverInfo, world.position);
}

std::string CFormAccountEditor::TypedUserId() const { return GetItemText(IDC_USER_ID); }

bool CFormAccountEditor::ReadAuthorityList() { return m_sheet->base.ReadAuthorityList(); }

// The text is cut to OpLogRecord::kTextLimit. The target number is 0 when no account is loaded,
// and the target text names the world passed in, which can differ from the one chosen in the list.
OpLogRecord CFormAccountEditor::ActionRecord(kit::World world, std::uint16_t typeCode,
                                             std::string text) const {
    OpLogRecord record =
        Context().actions.ForAction(typeCode, OpLogFitting(text, OpLogRecord::kTextLimit));
    const kit::Loaded<AccountRecord>& account = Account();
    record.targetNumber = account.IsLoaded() ? static_cast<std::int32_t>(account.record.userNo) : 0;
    record.targetText = ServerInfoList::WorldTargetText(Context().serverInfo, world.position);
    return record;
}

// The fields change first and are shown, then the pages get the record with its world, which
// ReloadAccount later reads back.
void CFormAccountEditor::TakeAccount(kit::World world, const AccountRecord& record) {
    m_userNo = record.userNo;
    m_userId = record.userId;
    ShowRow(kLoadedRow);
    UpdateData(false);
    m_sheet->base.ShowAccount({record, world});
}

void CFormAccountEditor::ForgetAccount(std::uint32_t userNo) {
    m_userId.clear();
    UpdateData(false);
    m_sheet->base.ShowEmpty(userNo);
}

// The world is copied once, so the ID look-up and the account read use the same world even if the
// list changes in between. The authority page's Get runs as soon as that world's database is
// connected, before the ID is looked up.
void CFormAccountEditor::OnBnClickedLoadUserID() {
    if (!UpdateData(true)) return;
    ShowFormatted(kFindUserIdRow, {m_userId});
    const kit::World world = m_world;
    CAccountDB* db = AccountDB(world);
    if (!db) return;
    m_sheet->auth.OnBnClickedGet();
    std::uint32_t userNo = 0;
    if (!Context().worlds.GetUserNoFromUserID(m_userId, &userNo, world.position)) {
        UpdateData(false);
        ShowRow(kNoUserIdRow, 1);
        return;
    }
    // The form's number changes only with the account the pages show.
    AccountRecord record;
    if (!db->GetAccount(userNo, record)) {
        ShowRow(msgrow::kReadFailed, 1);
        return;
    }
    TakeAccount(world, record);
}

void CFormAccountEditor::OnBnClickedLoadUserNo() {
    if (!UpdateData(true)) return;
    LoadByNumber(m_world, m_userNo);
}

// On a failed read m_userNo keeps the asked number and m_userId is cleared, so the edits show the
// number that was not found, next to an empty account.
void CFormAccountEditor::LoadByNumber(kit::World world, std::uint32_t userNo) {
    ShowFormatted(kFindUserNoRow, {static_cast<long long>(userNo)});
    CAccountDB* db = AccountDB(world);
    if (!db) return;
    AccountRecord record;
    if (db->GetAccount(userNo, record)) {
        TakeAccount(world, record);
        return;
    }
    ShowLine("User base data get failed.", 1);
    m_userNo = userNo;
    ForgetAccount(userNo);
}

void CFormAccountEditor::ReloadAccount() {
    const kit::Loaded<AccountRecord>& account = Account();
    // The account just written, from the world it was written to, whatever the edits show now.
    if (account.IsLoaded()) LoadByNumber(account.world, account.record.userNo);
}

// Called from another tool: the world and number are written to the controls first, so that the
// UpdateData(true) inside the Load handler reads them back unchanged.
void CFormAccountEditor::LoadAccount(int world, std::uint32_t userNo) {
    ShowWorld({world});
    m_userNo = userNo;
    UpdateData(false);
    OnBnClickedLoadUserNo();
}

// The count comes from the record count query of the chosen world's account database and fills the
// %d of the count text, which is also written to the message list.
void CFormAccountEditor::OnBnClickedUserCount() {
    if (!UpdateData(true)) return;
    CAccountDB* db = AccountDB(m_world);
    if (!db) return;
    ShowRow(kCountRow);
    m_countText = FormatText(" %d users registed", db->user.p_UserGetRecordCount(*db));
    ShowLine(m_countText);
    UpdateData(false);
}

// Passes the chosen world and the number held in m_userNo, which follows the edit as of the last
// UpdateData and need not be the account the pages show.
void CFormAccountEditor::OnBnClickedEditCharacter() {
    Context().shell.OpenAccount(ToolKey::kCharEditor, m_world.position, m_userNo);
}
