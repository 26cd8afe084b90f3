#include "accounts/formaccounteditor.h"

#include "accounts/accounteditor/formaccounteditorsheet.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldlink.h"

namespace {

using Form = CFormAccountEditor;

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

constexpr MsgRow kLoadedRow = 12, kReadFailedRow = 13, kFindUserIdRow = 130, kFindUserNoRow = 131,
                 kCountRow = 132, kNoUserIdRow = 200;

}  // namespace

CFormAccountEditor::CFormAccountEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kAccountEditor) {}

CFormAccountEditor::~CFormAccountEditor() = default;

std::span<const ui::ControlSpec> CFormAccountEditor::ControlTable() const { return kControls; }

void CFormAccountEditor::DoDataExchange(ui::DataExchange& dx) {
    dx.ComboIndex(IDC_SERVER, m_worldIndex);
    dx.Text(IDC_USER_NO, m_userNo);
    dx.Text(IDC_USER_ID, m_userId);
    dx.Text(IDC_COUNT_TEXT, m_countText);
}

void CFormAccountEditor::ConnectHandlers() {
    On(IDC_LOAD_USER_ID, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedLoadUserID);
    On(IDC_LOAD_USER_NO, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedLoadUserNo);
    On(IDC_USER_COUNT, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedUserCount);
    On(IDC_EDIT_CHARACTER, ui::Event::Clicked, &CFormAccountEditor::OnBnClickedEditCharacter);
    for (int id : {IDC_USER_ID, IDC_USER_NO})
        On(id, ui::Event::KeyDown, &CFormAccountEditor::OnEnter);
}

void CFormAccountEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormAccountEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateFirstPages();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    UpdateData(false);
}

void CFormAccountEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (!m_sheet) return;
    m_sheet->base.ApplyOperatorLevel(level);
    m_sheet->pay.ApplyOperatorLevel(level);
    m_sheet->pcRoom.ApplyOperatorLevel(level);
    m_sheet->ipBlock.ApplyOperatorLevel(level);
    m_sheet->agree.ApplyOperatorLevel(level);
    m_sheet->auth.ApplyOperatorLevel(level);
}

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

CAccountDB* CFormAccountEditor::AccountDB(int world) {
    return ConnectWorldDB(Context(), &WorldConnector::ConnectAccountDB, m_db, m_connectedWorld,
                          world)
               ? &m_db
               : nullptr;
}

bool CFormAccountEditor::EnsureAccountDB() { return AccountDB(m_worldIndex) != nullptr; }

CAccountDB* CFormAccountEditor::LoadedAccountDB() {
    if (m_loadedWorld < 0) {
        ShowLine("FAIL - No account is loaded: load one first.", 1);
        return nullptr;
    }
    return AccountDB(m_loadedWorld);
}

int CFormAccountEditor::ChosenWorld() const { return Combo(IDC_SERVER).GetCurSel(); }

std::string CFormAccountEditor::WorldName(int world) const {
    const ui::ComboCtrl& worlds = Combo(IDC_SERVER);
    return world >= 0 && world < worlds.GetCount() ? worlds.GetLBText(world) : std::string();
}

std::string CFormAccountEditor::TypedUserId() const { return GetItemText(IDC_USER_ID); }

bool CFormAccountEditor::ReadAuthorityList() { return m_sheet->base.ReadAuthorityList(); }

OpLogRecord CFormAccountEditor::ActionRecord(std::uint16_t typeCode, std::string text) const {
    OpLogRecord record =
        Context().actions.ForAction(typeCode, OpLogFitting(text, OpLogRecord::kTextLimit));
    record.targetNumber = static_cast<std::int32_t>(m_account.userNo);
    record.targetText = OpLogFitting(WorldName(m_loadedWorld >= 0 ? m_loadedWorld : ChosenWorld()),
                                     OpLogRecord::kTargetTextLimit);
    return record;
}

void CFormAccountEditor::TakeAccount(int world, const AccountRecord& record) {
    m_account = record;
    m_loadedWorld = world;
    m_userNo = record.userNo;
    m_userId = record.userId;
    ShowRow(kLoadedRow);
    UpdateData(false);
    m_sheet->base.ShowAccount(record);
}

void CFormAccountEditor::ForgetAccount(std::uint32_t userNo) {
    m_account = {};
    m_loadedWorld = -1;
    m_userId.clear();
    UpdateData(false);
    m_sheet->base.ShowEmpty(userNo);
}

void CFormAccountEditor::OnBnClickedLoadUserID() {
    if (!UpdateData(true)) return;
    ShowFormatted(kFindUserIdRow, {m_userId});
    if (!EnsureAccountDB()) return;
    m_sheet->auth.OnBnClickedGet();
    std::uint32_t userNo = 0;
    if (!Context().worlds.GetUserNoFromUserID(m_userId, &userNo, m_worldIndex)) {
        UpdateData(false);
        ShowRow(kNoUserIdRow, 1);
        return;
    }
    // The form's number changes only with the account the pages show.
    AccountRecord record;
    if (!m_db.GetAccount(userNo, record)) {
        ShowRow(kReadFailedRow, 1);
        return;
    }
    TakeAccount(m_worldIndex, record);
}

void CFormAccountEditor::OnBnClickedLoadUserNo() {
    if (!UpdateData(true)) return;
    ShowFormatted(kFindUserNoRow, {static_cast<long long>(m_userNo)});
    if (!EnsureAccountDB()) return;
    AccountRecord record;
    if (m_db.GetAccount(m_userNo, record)) {
        TakeAccount(m_worldIndex, record);
        return;
    }
    ShowLine("User base data get failed.", 1);
    ForgetAccount(m_userNo);
}

void CFormAccountEditor::ReloadAccount() {
    const int world = m_loadedWorld;
    const std::uint32_t userNo = m_account.userNo;
    if (world < 0) return;
    AccountRecord record;
    CAccountDB* db = AccountDB(world);
    if (db && db->GetAccount(userNo, record)) {
        TakeAccount(world, record);
        return;
    }
    ShowLine("User base data get failed.", 1);
    m_userNo = userNo;
    ForgetAccount(userNo);
}

void CFormAccountEditor::LoadAccount(int world, std::uint32_t userNo) {
    m_worldIndex = world;
    m_userNo = userNo;
    UpdateData(false);
    OnBnClickedLoadUserNo();
}

void CFormAccountEditor::OnBnClickedUserCount() {
    if (!UpdateData(true) || !EnsureAccountDB()) return;
    ShowRow(kCountRow);
    m_countText = FormatText(" %d users registed", m_db.user.p_UserGetRecordCount(m_db));
    ShowLine(m_countText);
    UpdateData(false);
}

void CFormAccountEditor::OnBnClickedEditCharacter() {
    Context().shell.OpenAccount(ToolKey::kCharEditor, m_worldIndex, m_userNo);
}
