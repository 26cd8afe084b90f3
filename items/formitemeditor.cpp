#include "items/formitemeditor.h"

#include "foundation/itemstorage.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "items/item/formitemeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/control.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/characteropener.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/worldconnector.h"

namespace {

using Form = CFormItemEditor;

constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Static, "Item editor", ui::Flag::Wide},
    {Form::IDC_SERVER, ui::Kind::DropList, "Server"},
    {Form::IDC_ITEM_KEY, ui::Kind::NumberEdit, "Item Key", ui::Flag::NewRow},
    {Form::IDC_LOAD, ui::Kind::Button, "Load"},
    {Form::IDC_KEY_STATE, ui::Kind::Edit, "", ui::Flag::ReadOnly},
    {Form::IDC_EDIT_OWNER, ui::Kind::Button, "Edit item owner"},
    {Form::IDC_WORLD, ui::Kind::Edit, "World", ui::Flag::ReadOnly | ui::Flag::NewRow},
    {Form::IDC_MAKE_DATE, ui::Kind::Edit, "Make Date", ui::Flag::ReadOnly},
    {Form::IDC_SERIAL, ui::Kind::Edit, "Serial", ui::Flag::ReadOnly},
    {Form::IDC_ZONE, ui::Kind::Edit, "Zone", ui::Flag::ReadOnly},
    {Form::IDC_MAKE_METHOD, ui::Kind::Edit, "Make Method", ui::Flag::ReadOnly | ui::Flag::NewRow},
    {Form::IDC_NOT_USE, ui::Kind::Edit, "Not use", ui::Flag::ReadOnly},
    {Form::IDC_SHEET, ui::Kind::Frame, "Property sheet here", ui::Flag::Wide},
};

// The key fields take the key state's colour.
constexpr int kKeyFields[] = {Form::IDC_NOT_USE, Form::IDC_ITEM_KEY,  Form::IDC_WORLD,
                              Form::IDC_ZONE,    Form::IDC_MAKE_DATE, Form::IDC_MAKE_METHOD,
                              Form::IDC_SERIAL,  Form::IDC_KEY_STATE};
constexpr std::uint32_t kStateColours[] = {0x00A000A0, 0x00008000, 0x000000F0};
constexpr const char* kStateTexts[] = {" Item key is created", " Item key is loaded",
                                       " Item key is Invalid"};

constexpr MsgRow kLoadedRow = 170,
                 kNotConnectedRow = 340, kNotFoundRow = 341, kNoOptionsRow = 342,
                 kNothingLoadedRow = 343;

long long Signed(ItemKey key) { return static_cast<long long>(key); }

std::string MakeDateText(const DecodedItemKey& key) {
    if (!key.dateValid) return "Invalid DateTime";
    return FormatText("%04d-%02d-%02d %02d:%02d:%02d", key.year, key.month, key.day, key.hour,
                      key.minute, key.second);
}

}  // namespace

CFormItemEditor::CFormItemEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kItemEditor) {}

CFormItemEditor::~CFormItemEditor() {
    if (m_db.IsConnected()) m_db.Close();
}

void CFormItemEditor::ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                                    int warn) const {
    ShowLine(FormatRow(Msg().GetText(row), values), warn);
}

std::span<const ui::ControlSpec> CFormItemEditor::ControlTable() const { return kControls; }

void CFormItemEditor::DoDataExchange(ui::DataExchange& dx) {
    dx.ComboIndex(IDC_SERVER, m_worldIndex);
    dx.Text(IDC_ITEM_KEY, m_key);
}

void CFormItemEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormItemEditor::OnCbnSelchangeServer);
    On(IDC_LOAD, ui::Event::Clicked, &CFormItemEditor::OnBnClickedLoad);
    On(IDC_EDIT_OWNER, ui::Event::Clicked, &CFormItemEditor::OnBnClickedEditOwner);
    On(IDC_ITEM_KEY, ui::Event::KeyDown, &CFormItemEditor::OnEnter);
}

void CFormItemEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormItemEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    UpdateData(false);
    SetKeyState(kInvalid);
    ShowItemKey();
}

void CFormItemEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (!m_sheet) return;
    m_sheet->base.ApplyOperatorLevel(level);
    m_sheet->renew.ApplyOperatorLevel(level);
}

void CFormItemEditor::ForgetOperatorWork() {
    if (!m_sheet) return;
    m_key = 0;
    m_loaded = {};
    m_loadedWorld = -1;
    UpdateData(false);
    SetKeyState(kInvalid);
    ShowItemKey();
    m_sheet->base.Forget();
    m_sheet->log.ForgetOperatorWork();
    m_sheet->count.Forget();
}

void CFormItemEditor::OnEnter(const ui::Notify& notify) {
    if (notify.key == ui::Key::Enter) OnBnClickedLoad();
}

// The chosen world counts at once: a key made or an item written after the choice belongs to
// the world on view.
void CFormItemEditor::OnCbnSelchangeServer() {
    m_worldIndex = Combo(IDC_SERVER).GetCurSel();
    m_opWorldName = GetItemText(IDC_SERVER);
}

std::optional<std::uint32_t> CFormItemEditor::WorldNumber() const {
    WORLD_INFO world;
    if (!Context().serverInfo.GetWorld(world, m_worldIndex)) return std::nullopt;
    return static_cast<std::uint32_t>(world.world);
}

OpLogRecord CFormItemEditor::ActionRecord(std::uint16_t typeCode, std::string text) const {
    OpLogRecord record = Context().actions.ForAction(typeCode, std::move(text));
    record.targetText = m_opWorldName;
    return record;
}

bool CFormItemEditor::AttachCharDB() {
    return ConnectWorldCharDB(m_db, m_connectedWorld, m_worldIndex);
}

void CFormItemEditor::OpenItem(kit::World world, std::uint64_t key) {
    m_worldIndex = world.position;
    m_key = key;
    UpdateData(false);
    OnCbnSelchangeServer();
    OnBnClickedLoad();
    Context().shell.OpenTool(ToolKey::kItemEditor);
}

void CFormItemEditor::CreateItemFor(kit::World world, std::uint32_t ownerNo) {
    m_worldIndex = world.position;
    UpdateData(false);
    OnCbnSelchangeServer();
    m_sheet->base.StartGuildItem(ownerNo);
    Context().shell.OpenTool(ToolKey::kItemEditor);
}

void CFormItemEditor::LoadKey(ItemKey key) {
    m_key = key;
    UpdateData(false);
    OnBnClickedLoad();
}

void CFormItemEditor::TakeCreatedKey(ItemKey key) {
    m_key = key;
    SetKeyState(kCreated);
    ShowItemKey();
}

void CFormItemEditor::ReloadOwner(std::uint32_t charNo) {
    if (auto* editor = ToolFormOf<CharacterOpener>(ToolKey::kCharEditor))
        editor->RefreshCharacter(kit::World{m_worldIndex}, charNo);
}

void CFormItemEditor::ForgetLoaded() {
    m_loadedWorld = -1;
    SetKeyState(kInvalid);
}

bool CFormItemEditor::ReadItem() {
    if (!AttachCharDB()) {
        ShowRow(kNotConnectedRow, 1);
        return false;
    }
    LoadedItem item;
    item.record.nItemKey = m_key;
    if (!m_db.item.p_item_GetData(m_db, item.record)) {
        ShowFormatted(kNotFoundRow, {Signed(m_key)}, 1);
        return false;
    }
    if (m_db.gameItem.GetItemOptions(m_db, m_key, item.options) == 0) {
        ShowFormatted(kNoOptionsRow, {Signed(m_key)}, 1);
        return false;
    }
    m_loaded = item;
    m_loadedWorld = m_worldIndex;
    return true;
}

void CFormItemEditor::OnBnClickedLoad() {
    UpdateData(true);
    CFormItemEditorBase& base = m_sheet->base;
    if (ReadItem()) {
        SetKeyState(kLoaded);
        ShowItemKey();
        ShowFormatted(kLoadedRow, {Signed(m_key)});
        base.SetWorkMode(m_loaded.record.nStorageType == storage::kAccount
                             ? CFormItemEditorBase::kEditStorage
                             : CFormItemEditorBase::kEdit);
    } else {
        m_loadedWorld = -1;
        SetKeyState(kInvalid);
        base.SetWorkMode(CFormItemEditorBase::kNothing);
        ShowItemKey();
    }
    base.ShowLoadedItem();
}

void CFormItemEditor::OnBnClickedEditOwner() {
    if (m_state == kInvalid) {
        ShowRow(kNothingLoadedRow);
        return;
    }
    if (m_loaded.record.nStorageType == storage::kAccount) {
        ShowLine("FAIL - Item is in account storage! NOT in character!", 1);
        return;
    }
    if (auto* editor = ToolFormOf<CharacterOpener>(ToolKey::kCharEditor))
        editor->ShowCharacter(kit::World{m_loadedWorld}, m_loaded.record.nOwner);
}

void CFormItemEditor::SetKeyState(KeyState state) {
    m_state = state;
    SetItemText(IDC_KEY_STATE, kStateTexts[state]);
    for (int id : kKeyFields) Item(id).SetColors(kStateColours[state], kit::kChangedBackground);
}

void CFormItemEditor::ShowItemKey() {
    const DecodedItemKey key = DecodeItemKey(m_key);
    SetItemText(IDC_ITEM_KEY, std::to_string(m_key));
    SetItemText(IDC_WORLD, std::to_string(key.world));
    SetItemText(IDC_MAKE_DATE, MakeDateText(key));
    SetItemText(IDC_SERIAL, std::to_string(key.serial));
    SetItemText(IDC_ZONE, std::to_string(key.zone));
    SetItemText(IDC_MAKE_METHOD, key.MakeMethodText());
    SetItemText(IDC_NOT_USE, std::to_string(key.notUse));
}
