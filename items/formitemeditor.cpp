/*
 * Runs the item editor tool. The operator picks a world in the server combo and types an item key,
 * and Load reads that item's record and options from the world's character database into m_item.
 * The key is decoded into read-only fields, which SetKeyState colours and labels as created,
 * loaded or invalid. The base page of the sheet is then given a work mode and shown the item. The
 * sheet reaches m_world, m_key and m_item through the host overrides here, and OpenItem and
 * CreateItemFor let other tools choose a world, act on it and bring this tool forward.
 * OnToolInitialUpdate must have built the sheet before the combo's selection handler or any load
 * runs, because those reach m_sheet without checking it.
 */
#include "items/formitemeditor.h"

#include "foundation/db/oplogrecord.h"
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

namespace {

using Form = CFormItemEditor;

// The controls in layout order. The IDC_SHEET frame is the spot where OnToolInitialUpdate creates
// the property sheet.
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
// SetKeyState indexes this array and kStateTexts by KeyState, so both must list their entries in
// the enum's order: created, loaded, invalid.
constexpr std::uint32_t kStateColours[] = {0x00A000A0, 0x00008000, 0x000000F0};
constexpr const char* kStateTexts[] = {" Item key is created", " Item key is loaded",
                                       " Item key is Invalid"};

// Rows of the message text table. The not-found and no-options rows take the key as their one
// formatted value.
constexpr MsgRow kLoadedRow = 170, kNotConnectedRow = 340, kNotFoundRow = 341, kNoOptionsRow = 342,
                 kNothingLoadedRow = 343;

// Reinterprets the key for signed formatting. For a 64-bit key with its top bit set the text comes
// out negative, so all bits set prints as -1.
long long Signed(ItemKey key) { return static_cast<long long>(key); }

// The decoded key decides the text: a fixed marker when its date fields are not valid, otherwise a
// zero-padded four-digit year followed by two digits for each other part.
std::string MakeDateText(const DecodedItemKey& key) {
    if (!key.dateValid) return "Invalid DateTime";
    return FormatText("%04d-%02d-%02d %02d:%02d:%02d", key.year, key.month, key.day, key.hour,
                      key.minute, key.second);
}

}  // namespace

CFormItemEditor::CFormItemEditor(ConsoleContext& context)
    : CToolForm(context, ToolKey::kItemEditor) {}

CFormItemEditor::~CFormItemEditor() = default;

// Looks up the row's template in the message table, fills in the values and passes the warn level
// on (1 for the failure rows, 0 by default).
void CFormItemEditor::ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                                    int warn) const {
    ShowLine(FormatRow(Msg().GetText(row), values), warn);
}

std::span<const ui::ControlSpec> CFormItemEditor::ControlTable() const { return kControls; }

// Only the key is exchanged; ShowItemKey writes every other key field directly.
void CFormItemEditor::DoDataExchange(ui::DataExchange& dx) { dx.Text(IDC_ITEM_KEY, m_key); }

// Enter pressed in the key box loads, just as the Load button does.
void CFormItemEditor::ConnectHandlers() {
    On(IDC_SERVER, ui::Event::SelChange, &CFormItemEditor::OnCbnSelchangeServer);
    On(IDC_LOAD, ui::Event::Clicked, &CFormItemEditor::OnBnClickedLoad);
    On(IDC_EDIT_OWNER, ui::Event::Clicked, &CFormItemEditor::OnBnClickedEditOwner);
    On(IDC_ITEM_KEY, ui::Event::KeyDown, &CFormItemEditor::OnEnter);
}

// Until this runs m_sheet is null, and ApplyOperatorLevel and ForgetOperatorWork do nothing.
// ChooseWorld selects the first world without telling the base page, and the form starts on key 0
// marked invalid.
void CFormItemEditor::OnToolInitialUpdate() {
    SetPropPageFont(FontFace(), 8);
    m_sheet = std::make_unique<CFormItemEditorSheet>(Context(), *this);
    m_sheet->Create(*this, IDC_SHEET);
    m_sheet->ActivateAll();
    ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
    if (Combo(IDC_SERVER).GetCount() > 0) ChooseWorld({0});
    SetKeyState(kInvalid);
    ShowItemKey();
}

// Ignored until the sheet exists.
void CFormItemEditor::ApplyOperatorLevel(std::uint8_t level) {
    if (m_sheet) m_sheet->ApplyOperatorLevel(level);
}

void CFormItemEditor::ForgetOperatorWork() {
    if (!m_sheet) return;
    m_key = 0;
    m_item = {};
    SetKeyState(kInvalid);
    ShowItemKey();
    m_sheet->ForgetOperatorWork();
}

// Every other key is left to the edit box.
void CFormItemEditor::OnEnter(const ui::Notify& notify) {
    if (notify.key == ui::Key::Enter) OnBnClickedLoad();
}

// The operator's choice in the combo: the form keeps it, the combo only shows it. A load, a
// look-up or a new key after the choice is of this world; a write goes to its item's world,
// and a new key of another world is given up.
void CFormItemEditor::OnCbnSelchangeServer() {
    // The world is the combo position. Only a choice made by the operator is passed on to the base
    // page.
    m_world = {Combo(IDC_SERVER).GetCurSel()};
    m_sheet->base.OnWorldChosen(m_world);
}

// Unlike OnCbnSelchangeServer, this does not tell the base page about the new world.
void CFormItemEditor::ChooseWorld(kit::World world) {
    m_world = world;
    Combo(IDC_SERVER).SetCurSel(world.position);
}

// Pulls the controls into m_key first, so m_key changes even when no load follows.
ItemKey CFormItemEditor::TypedKey() {
    UpdateData(true);
    return m_key;
}

// The action record names the world by its position in the server list.
OpLogRecord CFormItemEditor::ActionRecord(kit::World world, std::uint16_t typeCode,
                                          std::string text) const {
    OpLogRecord record = Context().actions.ForAction(typeCode, std::move(text));
    record.targetText = ServerInfoList::WorldTargetText(Context().serverInfo, world.position);
    return record;
}

// The world is chosen before loading so the combo matches the item's world, and the tool is opened
// after the load so it comes forward already showing the item or its failure.
void CFormItemEditor::OpenItem(kit::World world, std::uint64_t key) {
    ChooseWorld(world);
    LoadItem(world, key);
    Context().shell.OpenTool(ToolKey::kItemEditor);
}

// Ownership is handled by the base page in the chosen world; this form only points the combo there
// and brings the tool forward.
void CFormItemEditor::CreateItemFor(kit::World world, std::uint32_t ownerNo) {
    ChooseWorld(world);
    m_sheet->base.CreateItemFor(ownerNo);
    Context().shell.OpenTool(ToolKey::kItemEditor);
}

// A fresh key has no stored record yet, so any loaded item is dropped and the key is marked
// created.
void CFormItemEditor::TakeCreatedKey(ItemKey key) {
    m_key = key;
    m_item = {};
    SetKeyState(kCreated);
    ShowItemKey();
}

// Does nothing when no character editor form is open.
void CFormItemEditor::ReloadOwner(kit::World world, std::uint32_t charNo) {
    if (auto* editor = ToolFormOf<CharacterOpener>(ToolKey::kCharEditor))
        editor->RefreshCharacter(world, charNo);
}

// Leaves the key fields as they are and only recolours them as invalid.
void CFormItemEditor::ForgetLoaded() {
    m_item = {};
    SetKeyState(kInvalid);
}

// Stops at the first failed step, and each failure shows a warning row. For example, a record that
// is found but whose options read back 0 reports the no-options row. m_item is only assigned on
// success, so the caller must clear it after a failure.
bool CFormItemEditor::ReadItem(kit::World world) {
    CGameDB* db = m_charDB.For(world);
    if (!db) {
        ShowRow(kNotConnectedRow, 1);
        return false;
    }
    LoadedItem item;
    item.record.nItemKey = m_key;
    if (!db->item.p_item_GetData(*db, item.record)) {
        ShowFormatted(kNotFoundRow, {Signed(m_key)}, 1);
        return false;
    }
    if (db->gameItem.GetItemOptions(*db, m_key, item.options) == 0) {
        ShowFormatted(kNoOptionsRow, {Signed(m_key)}, 1);
        return false;
    }
    // The loaded item remembers its world, and later writes and owner look-ups use that world, not
    // the combo's.
    m_item = {item, world};
    return true;
}

// Loads from the world chosen now, using whatever is typed in the key box.
void CFormItemEditor::OnBnClickedLoad() { LoadItem(m_world, TypedKey()); }

// m_key is set first because ReadItem reads the key from it.
void CFormItemEditor::LoadItem(kit::World world, ItemKey key) {
    m_key = key;
    CFormItemEditorBase& base = m_sheet->base;
    if (ReadItem(world)) {
        SetKeyState(kLoaded);
        ShowItemKey();
        ShowFormatted(kLoadedRow, {Signed(m_key)});
        // Items in account storage get the storage work mode; every other storage type gets plain
        // edit.
        base.SetWorkMode(m_item.record.record.nStorageType == storage::kAccount
                             ? CFormItemEditorBase::kEditStorage
                             : CFormItemEditorBase::kEdit);
    } else {
        m_item = {};
        SetKeyState(kInvalid);
        base.SetWorkMode(CFormItemEditorBase::kNothing);
        ShowItemKey();
    }
    // Called on both paths, so a failed load also clears what the page showed.
    base.ShowLoadedItem();
}

// Needs a loaded item, and the owner is opened in the item's own world.
void CFormItemEditor::OnBnClickedEditOwner() {
    if (!m_item.IsLoaded()) {
        ShowRow(kNothingLoadedRow);
        return;
    }
    const ItemDataRecord& item = m_item.record.record;
    // An account-storage item has no owning character to open.
    if (item.nStorageType == storage::kAccount) {
        ShowLine("FAIL - Item is in account storage! NOT in character!", 1);
        return;
    }
    if (auto* editor = ToolFormOf<CharacterOpener>(ToolKey::kCharEditor))
        editor->ShowCharacter(m_item.world, item.nOwner);
}

void CFormItemEditor::SetKeyState(KeyState state) {
    m_state = state;
    SetItemText(IDC_KEY_STATE, kStateTexts[state]);
    // Every key field, including the key box itself, takes the state's text colour over the shared
    // changed background.
    for (int id : kKeyFields) Item(id).SetColors(kStateColours[state], kit::kChangedBackground);
}

// Every field is derived from m_key alone, so this also refreshes the fields after a key is
// created or cleared.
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
