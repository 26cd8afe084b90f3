/*
 * Runs the item editor's base page, which creates, changes and deletes one item in a world's
 * character database. The page is always in one of five work modes: making a new item key enters
 * create mode, and the edit modes write back to the host's loaded item in the world it was read
 * from. SetWorkMode enables the owner, item, storage and slot controls by mode, and MarkFields
 * colours each field against the loaded item. Owner look-ups fill the user and character fields
 * and remember what they found, so a field counts as checked only while it still shows those
 * values. Every successful write records an action and has the host load the item again.
 */
#include "items/item/formitemeditorbase.h"

#include <array>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/data/itemdatabox.h"
#include "foundation/db/gamedb.h"
#include "foundation/gametext.h"
#include "foundation/itemstorage.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/serverinfo.h"
#include "foundation/script/texttable.h"
#include "platform/ui/colors.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/control.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/formitemdelete.h"

namespace {

using Page = CFormItemEditorBase;
using Fields = ItemPageFields;

constexpr const char* kHelp =
    "\nByte Word Dword - Lot\n\nUpgrade, Strengthen - BYTE Value\n\nTitle, Mob List for "
    "Weapon\n\nDelete date(yyyy-mm-dd tt:mm)\n\nItem options\n(STR,CON,DEX,INT,MEN)\n\n"
    "Furniture - X,Y(WORD), Dir(Byte)";

// Each row ties a control to a field of m_fields for DoDataExchange; the Writes rows are the
// buttons that EnableWrites switches by the operator's authority.
constexpr kit::Field<Fields> kFields[] = {
    kit::Text<&Fields::workMode>(
        {Page::IDC_WORK_MODE, ui::Kind::Edit, "Work Mode", ui::Flag::ReadOnly}),
    kit::Text<&Fields::dbWriteDate>(
        {Page::IDC_DB_WRITE_DATE, ui::Kind::Edit, "DB Write Date", ui::Flag::ReadOnly}),
    kit::Text<&Fields::userId>({Page::IDC_USER_ID, ui::Kind::Edit, "User ID", ui::Flag::NewRow}),
    {Page::IDC_APPLY_USER_ID, ui::Kind::Button, "Apply"},
    kit::Number<&Fields::userNo>({Page::IDC_USER_NO, ui::Kind::NumberEdit, "User No."}),
    {Page::IDC_APPLY_USER_NO, ui::Kind::Button, "Apply"},
    kit::Text<&Fields::charId>({Page::IDC_CHAR_ID, ui::Kind::Edit, "Char ID", ui::Flag::NewRow}),
    {Page::IDC_APPLY_CHAR_ID, ui::Kind::Button, "Apply"},
    kit::Number<&Fields::charNo>({Page::IDC_CHAR_NO, ui::Kind::NumberEdit, "Char No."}),
    {Page::IDC_APPLY_CHAR_NO, ui::Kind::Button, "Apply"},
    {Page::IDC_ITEM_ID, ui::Kind::DropList, "Item ID", ui::Flag::NewRow},
    kit::Number<&Fields::searchNumber>({Page::IDC_SEARCH_NUMBER, ui::Kind::NumberEdit, ""}),
    {Page::IDC_SEARCH, ui::Kind::Button, "Serch"},
    {Page::IDC_STORAGE_TYPE, ui::Kind::DropList, "Storage Type", ui::Flag::NewRow},
    kit::Number<&Fields::slot>({Page::IDC_SLOT, ui::Kind::NumberEdit, "Storage"}),
    kit::Text<&Fields::slotName>({Page::IDC_SLOT_NAME, ui::Kind::Edit, "", ui::Flag::ReadOnly}),
    kit::Number<&Fields::flags>({Page::IDC_FLAGS, ui::Kind::NumberEdit, "Flags"}),
    {Page::IDC_PROPERTIES, ui::Kind::ReportList, "", ui::Flag::Wide, "Type,110;Value,80"},
    {Page::IDC_MAP_ID, ui::Kind::DropList, "Map ID", ui::Flag::NewRow},
    {0, ui::Kind::Static, kHelp, ui::Flag::Wide | ui::Flag::MultiLine},
    kit::Writes<Fields>(
        {Page::IDC_CREATE_KEY, ui::Kind::Button, "CreateItemKey", ui::Flag::NewRow}),
    kit::Writes<Fields>({Page::IDC_DELETE, ui::Kind::Button, "Delete"}),
    kit::Writes<Fields>({Page::IDC_APPLY, ui::Kind::Button, "Apply"}),
};

// Built on first use and shared by ControlTable, DoDataExchange and ApplyOperatorLevel.
const kit::FieldTable<Fields>& FieldRows() {
    static const kit::FieldTable<Fields> table{kFields};
    return table;
}

// The properties list's second column holds the editable values; its in-place edit box is inset by
// 5.
constexpr int kValueColumn = 1, kValueEditInset = 5;

// Indexed by m_mode, so this order must follow the WorkMode values from kCreate to kNothing.
constexpr const char* kModeNames[] = {"Create", "Edit", "Edit Storage", "Error", "Nothing"};
// Slots each storage type holds; 0 for a type without a count.
constexpr std::array<std::uint16_t, 16> kSlotCounts = {100, 80, 1024, 98, 36, 42, 144, 5,
                                                       29,  96, 400,  0,  0,  98, 98,  0};

constexpr MsgRow kCharFoundRow = 171, kCreatedRow = 172, kChangedRow = 173, kDeletedRow = 174,
                 kNotConnectedRow = 340, kNothingLoadedRow = 343, kCharNotFoundRow = 345,
                 kNoItemRow = 346, kNoFreeSlotRow = 347, kNoOptionsRow = 348, kNotCreatedRow = 349,
                 kNotInTableRow = 350, kNotChangedRow = 351, kNotDeletedRow = 352;

// Item keys appear as signed 64-bit values in action texts and messages.
long long Signed(ItemKey key) { return static_cast<long long>(key); }

bool UsesAccount(int storageType) {
    return storageType == storage::kAccount || storageType == storage::kPay;
}

// A guild's storage is owned by the guild; every storage but the account's and the guild's by
// a character.
bool UsesCharacter(int storageType) {
    return !UsesAccount(storageType) && storageType != storage::kGuild;
}

std::string ItemNameText(std::uint32_t itemId) {
    const std::optional<std::string> name = GetItemDisplayName(itemId);
    // E.g. item 1001 without data shows as "No Item Information.(1001)".
    return FormatText("%s(%u)", name ? name->c_str() : "No Item Information.", itemId);
}

// The change records of a write: each starts with the head and takes as many whole change lines
// as the record's text holds, so that no line is cut and no record refused as too long.
std::vector<std::string> ChangeRecords(const std::string& head,
                                       const std::vector<std::string>& lines) {
    // E.g. with a limit of 100, a 10-character head and 40-character lines: the first record takes
    // the head and two lines (90); a third would reach 130, so a new record starts with the head.
    std::vector<std::string> records{head};
    for (const std::string& line : lines) {
        // The second test keeps a line that alone overflows from opening yet another record after
        // a bare head: it goes whole into that record instead.
        if (records.back().size() + line.size() > OpLogRecord::kTextLimit &&
            records.back().size() > head.size())
            records.push_back(head);
        records.back() += line;
    }
    return records;
}

}  // namespace

CFormItemEditorBase::CFormItemEditorBase(ConsoleContext& console, ItemEditorHost& host)
    : OperatorPage("Item Option Editor", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormItemEditorBase::ControlTable() const {
    return FieldRows().Controls();
}

void CFormItemEditorBase::DoDataExchange(ui::DataExchange& dx) {
    FieldRows().Exchange(dx, m_fields);
    // The item and storage-type combos exchange their selected index, not their text; -1 is no
    // selection.
    dx.ComboIndex(IDC_ITEM_ID, m_itemIndex);
    dx.ComboIndex(IDC_STORAGE_TYPE, m_storageType);
}

void CFormItemEditorBase::ConnectHandlers() {
    On(IDC_APPLY, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedApply);
    On(IDC_CREATE_KEY, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedCreateItemKey);
    On(IDC_DELETE, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedDelete);
    On(IDC_APPLY_USER_ID, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedApplyUserId);
    On(IDC_APPLY_USER_NO, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedApplyUserNo);
    On(IDC_APPLY_CHAR_ID, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedApplyCharId);
    On(IDC_APPLY_CHAR_NO, ui::Event::Clicked, &CFormItemEditorBase::OnBnClickedApplyCharNo);
    On(IDC_SEARCH, ui::Event::Clicked, &CFormItemEditorBase::OnSearch);
    On(IDC_ITEM_ID, ui::Event::SelChange, &CFormItemEditorBase::OnItemIdChanged);
    On(IDC_STORAGE_TYPE, ui::Event::SelChange, &CFormItemEditorBase::OnStorageTypeChanged);
    On(IDC_PROPERTIES, ui::Event::Changed, &CFormItemEditorBase::OnValueChanged);
    // Enter in these fields acts as their Apply or Search button; see OnEnter.
    for (int id : {IDC_CHAR_ID, IDC_CHAR_NO, IDC_SEARCH_NUMBER})
        On(id, ui::Event::KeyDown, &CFormItemEditorBase::OnEnter);
    // Any edit of an owner, slot or flags field recolours the fields at once.
    for (int id : {IDC_USER_ID, IDC_USER_NO, IDC_CHAR_ID, IDC_CHAR_NO, IDC_SLOT, IDC_FLAGS})
        On(id, ui::Event::Changed, &CFormItemEditorBase::MarkFields);
}

void CFormItemEditorBase::OnInitDialog() {
    FillLists();
    // Values are edited in their cells, drawn green, a changed row's red.
    ui::ReportList& rows = List(IDC_PROPERTIES);
    rows.EditColumnInPlace(kValueColumn, kValueEditInset);
    rows.SetColumnColors(kValueColumn, ui::Rgb(0, 128, 0), ui::Rgb(240, 0, 0));
    // Starts in Nothing mode: no item is loaded or being created.
    SetWorkMode(kNothing);
}

void CFormItemEditorBase::FillLists() {
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    const auto& table = g_ItemDataBox.ItemInfo();
    // Walks the item table in record order; the loop stops at the first record whose id doesn't
    // lead back to an entry holding that same id, so items after it are not listed.
    for (std::int32_t n = 0; n < g_ItemDataBox.RecordCount(); ++n) {
        const auto id = static_cast<std::uint16_t>(ReadU16le(table[static_cast<std::uint32_t>(n)]));
        const ItemDataBox::ItemDataBoxIndex* entry = g_ItemDataBox[id];
        if (!entry || !entry->data || ReadU16le(entry->data) != id) break;
        const std::string name = GameTextToUtf8(BoundedText(
            entry->data + ItemInfoRecord::kDisplayName, ItemInfoRecord::kDisplayNameSize));
        // E.g. id 42 named Sword shows as "Sword(   42)"; the item data keeps the id for
        // ShowLoadedItem, OnSearch and ChosenItemId.
        const int index = items.AddString(FormatText("%s(%5d)", name.c_str(), id));
        items.SetItemData(index, id);
    }
    ui::ComboCtrl& types = Combo(IDC_STORAGE_TYPE);
    // The storage combo's position is the storage type code, which m_storageType relies on.
    for (int code = 0; code < storage::kTypeCount; ++code)
        types.AddString(GetStorageTypeName(code));
    ui::ComboCtrl& maps = Combo(IDC_MAP_ID);
    // Map ids are 16-bit, so at most 65536 maps are listed; a map reported as "UNKNWONED_MAP_ID"
    // shows as "n-UNUSE".
    for (std::uint32_t n = 0; n < g_MapInfoTable.RecordCount() && n <= 0xFFFF; ++n) {
        const std::string name = GetMapName(static_cast<std::uint16_t>(n));
        maps.AddString(name == "UNKNWONED_MAP_ID" ? FormatText("%u-UNUSE", n)
                                                  : FormatText("%u-%s", n, name.c_str()));
    }
}

void CFormItemEditorBase::ApplyOperatorLevel(std::uint8_t level) {
    FieldRows().EnableWrites(*this,
                             Console().authority.Allows(MenuAuthorityTable::kItemBase, level));
}

void CFormItemEditorBase::EnableOwnerControls(bool user, bool character) {
    for (int id : {IDC_USER_ID, IDC_USER_NO, IDC_APPLY_USER_ID, IDC_APPLY_USER_NO})
        EnableItem(id, user);
    for (int id : {IDC_CHAR_ID, IDC_CHAR_NO, IDC_APPLY_CHAR_ID, IDC_APPLY_CHAR_NO})
        EnableItem(id, character);
}

// An account's storages are owned by the account, every other by the number in "Char No.".
void CFormItemEditorBase::EnableCreateOwners() {
    // Account and pay storage take their owner from the user fields, all others from the character
    // fields.
    const bool account = UsesAccount(m_storageType);
    EnableOwnerControls(account, !account);
}

void CFormItemEditorBase::CreateItemFor(std::uint32_t ownerNo) {
    m_fields.charNo = ownerNo;
    // Puts the number into the control first: OnBnClickedApplyCharNo begins with UpdateData(true),
    // which would otherwise read back the old text. The look-up then runs before the key is made.
    UpdateData(false);
    OnBnClickedApplyCharNo();
    OnBnClickedCreateItemKey();
}

// A new item is written to the world its key was made for, and its owner is looked up in the
// chosen world: they stay one world by ending create mode, as a failed load ends the edit modes.
void CFormItemEditorBase::OnWorldChosen(kit::World world) {
    // Only create mode is tied to a world; choosing the world the key was made for keeps the new
    // item.
    if (m_mode != kCreate || world == m_created.world) return;
    m_created = {};
    m_host.ForgetLoaded();
    SetWorkMode(kNothing);
}

void CFormItemEditorBase::SetWorkMode(int mode) {
    // Out-of-range modes are clamped, e.g. 7 becomes kNothing and -1 becomes kCreate.
    m_mode = static_cast<WorkMode>(std::clamp(mode, 0, static_cast<int>(kNothing)));
    // Entering an edit mode unmarks every property row, so Modify writes only values changed from
    // here on.
    if (m_mode == kEdit || m_mode == kEditStorage) {
        ui::ReportList& rows = List(IDC_PROPERTIES);
        for (int n = 0; n < rows.GetItemCount(); ++n) rows.SetItemMarked(n, false);
    }
    m_fields.workMode = std::string(" ") + kModeNames[m_mode];
    // Create, Edit and Edit Storage are the live modes that enable the item, slot and flags
    // controls; the storage type is choosable only while creating.
    const bool live = m_mode <= kEditStorage;
    switch (m_mode) {
        case kCreate:
            EnableCreateOwners();
            break;
        case kEdit:
            EnableOwnerControls(false, true);
            break;
        case kEditStorage:
            EnableOwnerControls(true, false);
            break;
        default:
            EnableOwnerControls(false, false);
            break;
    }
    EnableItem(IDC_ITEM_ID, live);
    EnableItem(IDC_STORAGE_TYPE, m_mode == kCreate);
    EnableItem(IDC_SLOT, live);
    EnableItem(IDC_FLAGS, live);
    // The controls show the new mode before MarkFields reads their text.
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnStorageTypeChanged() {
    // Outside create mode the storage combo is disabled, and the owner controls stay as the mode
    // set them.
    if (m_mode != kCreate) return;
    UpdateData(true);
    EnableCreateOwners();
    MarkFields();
}

void CFormItemEditorBase::ForgetOperatorWork() {
    // Drops every field, look-up, property row and created key, so nothing from the earlier work
    // can be written.
    m_fields = {};
    m_itemIndex = -1;
    m_storageType = 0;
    m_rows.clear();
    m_rowsItemId = 0;
    m_userLookUp = {};
    m_charLookUp = {};
    m_created = {};
    List(IDC_PROPERTIES).DeleteAllItems();
    SetWorkMode(kNothing);
}

void CFormItemEditorBase::ShowLoadedItem() {
    const kit::Loaded<LoadedItem>& loaded = m_host.Loaded();
    // Nothing loaded leaves the page as it is.
    if (!loaded.IsLoaded()) return;
    // A loaded item replaces any key made for creation.
    m_created = {};
    const ItemDataRecord& item = loaded.record.record;
    m_fields.userId.clear();
    m_fields.charId.clear();
    // An account item fills User No. and looks up its user id; any other fills only Char No.,
    // without a character look-up.
    const bool account = item.nStorageType == storage::kAccount;
    m_fields.userNo = account ? item.nOwner : 0;
    m_fields.charNo = account ? 0 : item.nOwner;
    UpdateData(false);
    if (account) OnBnClickedApplyUserNo();
    m_itemIndex = -1;
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    // The last combo entry whose item data equals the id wins; no match leaves -1.
    for (int n = 0; n < items.GetCount(); ++n)
        if (items.GetItemData(n) == item.nItemID) m_itemIndex = n;
    m_fields.searchNumber = item.nItemID;
    // Storage types at or past kTypeCount select the combo's last entry.
    m_storageType = std::min<int>(item.nStorageType, storage::kTypeCount - 1);
    m_fields.slot = item.nStorage;
    // Equipped items also show the slot's name, padded to 18 characters.
    m_fields.slotName =
        item.nStorageType == storage::kEquipped
            ? FormatText("%-18s", std::string(storage::EquipSlotName(item.nStorage)).c_str())
            : "";
    m_fields.flags = item.nFlags;
    const Timestamp& date = item.dDate;
    m_fields.dbWriteDate = FormatText("%04u-%02u-%02u %02u:%02u:%02u", date.year, date.month,
                                      date.day, date.hour, date.minute, date.second);
    ShowProperties(item.nItemID, loaded.record.options);
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::ShowProperties(std::uint32_t itemId, const ItemOptionBlock& block) {
    ui::ReportList& list = List(IDC_PROPERTIES);
    list.DeleteAllItems();
    m_rows.clear();
    m_rowsItemId = itemId;
    const std::optional<std::uint32_t> itemClass = GetItemClass(itemId);
    // An item without a class gets one placeholder row and no property rows, so Modify has nothing
    // to take from the list.
    if (!itemClass) {
        list.AddRow({"Item Data None", "Need Data"});
    } else {
        // m_rows and the list rows share positions: Modify reads row n's text through m_rows[n].
        m_rows = ItemProperties::RowsOf(*itemClass);
        for (const PropertyRow& row : m_rows)
            list.AddRow({row.label, ItemProperties::Show(row, block)});
    }
}

void CFormItemEditorBase::MarkFields() {
    constexpr std::uint32_t kPurple = 0x00A000A0, kGreen = 0x00008000, kRed = 0x000000F0;
    // A colour paints the text on the changed background; none resets the control's colours.
    const auto paint = [this](int id, std::optional<std::uint32_t> colour) {
        if (colour)
            Item(id).SetColors(*colour, kit::kChangedBackground);
        else
            Item(id).ResetColors();
    };
    const auto number = [this](int id) {
        // Text that doesn't parse reads as -1.
        long long value = -1;
        return kit::detail::ParseNumber(GetItemText(id), value) ? value : -1;
    };
    const ItemDataRecord& item = m_host.Loaded().record.record;
    // By mode: create shows every field as new, edit marks what differs from the loaded item,
    // error and nothing show every field as unusable.
    const auto byMode = [&](bool differs, bool inEditStorage) -> std::optional<std::uint32_t> {
        switch (m_mode) {
            case kCreate:
                return kPurple;
            case kEdit:
                return differs ? std::optional(kPurple) : std::nullopt;
            case kEditStorage:
                return inEditStorage && differs ? std::optional(kPurple) : std::nullopt;
            default:
                return kRed;
        }
    };
    paint(IDC_WORK_MODE, m_mode == kCreate ? kPurple : m_mode <= kEditStorage ? kGreen : kRed);
    // A user or character field passes only while both its id and number still show what the last
    // look-up found; e.g. typing a new Char No. after a successful look-up turns both character
    // fields red until Apply is pressed.
    const bool userMatches = m_userLookUp.found && GetItemText(IDC_USER_ID) == m_userLookUp.id &&
                             number(IDC_USER_NO) == m_userLookUp.number;
    const bool charMatches = m_charLookUp.found && GetItemText(IDC_CHAR_ID) == m_charLookUp.id &&
                             number(IDC_CHAR_NO) == m_charLookUp.number;
    // Both owner kinds compare with the loaded item's owner number.
    const bool userDiffers = number(IDC_USER_NO) != item.nOwner;
    const bool charDiffers = number(IDC_CHAR_NO) != item.nOwner;
    // In Edit Storage mode only the user fields and Char ID can show as changed; Char No., item,
    // storage type, slot and flags never do.
    paint(IDC_USER_ID, userMatches ? byMode(userDiffers, true) : kRed);
    paint(IDC_USER_NO, userMatches ? byMode(userDiffers, true) : kRed);
    paint(IDC_CHAR_ID, charMatches ? byMode(charDiffers, true) : kRed);
    paint(IDC_CHAR_NO, charMatches ? byMode(charDiffers, false) : kRed);
    const int chosen = Combo(IDC_ITEM_ID).GetCurSel();
    const long long chosenId =
        chosen < 0 ? -1 : static_cast<long long>(Combo(IDC_ITEM_ID).GetItemData(chosen));
    paint(IDC_ITEM_ID, byMode(chosenId != item.nItemID, false));
    paint(IDC_STORAGE_TYPE,
          byMode(Combo(IDC_STORAGE_TYPE).GetCurSel() != item.nStorageType, false));
    const auto slot = byMode(number(IDC_SLOT) != item.nStorage, false);
    paint(IDC_SLOT, slot);
    paint(IDC_SLOT_NAME, slot);
    paint(IDC_FLAGS, byMode(number(IDC_FLAGS) != item.nFlags, false));
}

void CFormItemEditorBase::OnValueChanged(const ui::Notify& notify) {
    // Only edits in the value column mark a row; Modify writes marked rows only.
    if (notify.column == kValueColumn) List(IDC_PROPERTIES).SetItemMarked(notify.row, true);
}

void CFormItemEditorBase::OnEnter(const ui::Notify& notify) {
    // Other keys are left to the control.
    if (notify.key != ui::Key::Enter) return;
    switch (notify.id) {
        case IDC_CHAR_ID:
            OnBnClickedApplyCharId();
            break;
        case IDC_CHAR_NO:
            OnBnClickedApplyCharNo();
            break;
        default:
            // IDC_SEARCH_NUMBER is the remaining field bound to this handler.
            OnSearch();
            break;
    }
}

void CFormItemEditorBase::OnItemIdChanged() {
    UpdateData(true);
    // No item chosen: the properties stay as they were.
    if (m_itemIndex < 0) return;
    const auto id = static_cast<std::uint32_t>(Combo(IDC_ITEM_ID).GetItemData(m_itemIndex));
    // The newly chosen item's rows read the loaded item's option bytes; Modify refuses to write
    // them unless that item is the loaded one.
    ShowProperties(id, m_host.Loaded().record.options);
    m_fields.searchNumber = id;
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnSearch() {
    UpdateData(true);
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    m_itemIndex = -1;
    // Finds the combo entry for the typed id; an unknown id clears the properties and leaves no
    // item chosen.
    for (int n = 0; n < items.GetCount(); ++n)
        if (items.GetItemData(n) == m_fields.searchNumber) m_itemIndex = n;
    if (m_itemIndex >= 0) {
        ShowProperties(m_fields.searchNumber, m_host.Loaded().record.options);
    } else {
        List(IDC_PROPERTIES).DeleteAllItems();
        m_rows.clear();
    }
    UpdateData(false);
}

void CFormItemEditorBase::OnBnClickedApplyUserId() {
    UpdateData(true);
    m_fields.userNo = 0;
    // Looks the user up in the chosen world; on failure User No. stays 0, as set above.
    const bool found = Console().worlds.GetUserNoFromUserID(m_fields.userId, &m_fields.userNo,
                                                            m_host.ChosenWorld().position);
    ShowUserLookUp(found);
}

void CFormItemEditorBase::ShowUserLookUp(bool found) {
    // Remembers what was looked up, so MarkFields can tell later edits from the checked values.
    m_userLookUp = {found, m_fields.userId, m_fields.userNo};
    ShowLine(FormatText(found ? "SUCCESS - Check UserID = %s, UserNo = %d"
                              : "FAIL - Check UserID = %s, UserNo = %d",
                        m_fields.userId.c_str(), static_cast<int>(m_fields.userNo)),
             found ? 0 : 1);
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnBnClickedApplyUserNo() {
    UpdateData(true);
    m_fields.userId.clear();
    const bool found = Console().worlds.GetUserIDFromUserNo(&m_fields.userId, m_fields.userNo,
                                                            m_host.ChosenWorld().position);
    ShowUserLookUp(found);
}

void CFormItemEditorBase::OnBnClickedApplyCharId() {
    UpdateData(true);
    CGameDB* db = m_db.For(m_host.ChosenWorld());
    // No connection counts as not found: number 0.
    const std::uint32_t number = db ? db->character.p_Char_Find(*db, m_fields.charId) : 0;
    m_charLookUp = {number != 0, m_fields.charId, number};
    if (number == 0) {
        ShowRowWith(kCharNotFoundRow, {m_fields.charId, static_cast<long long>(m_fields.charNo)},
                    1);
    } else {
        m_fields.charNo = number;
        ShowRowWith(kCharFoundRow, {m_fields.charId, static_cast<long long>(number)});
    }
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnBnClickedApplyCharNo() {
    UpdateData(true);
    std::string id;
    CGameDB* db = m_db.For(m_host.ChosenWorld());
    // No connection or an unknown number counts as not found, and Char ID keeps what was typed.
    const bool found = db && db->GetCharID(m_fields.charNo, id);
    m_charLookUp = {found, id, m_fields.charNo};
    if (found) {
        m_fields.charId = id;
        ShowRowWith(kCharFoundRow, {id, static_cast<long long>(m_fields.charNo)});
    } else {
        ShowRowWith(kCharNotFoundRow, {m_fields.charId, static_cast<long long>(m_fields.charNo)},
                    1);
    }
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnBnClickedCreateItemKey() {
    UpdateData(true);
    // An empty "Server" list names no world: the key carries world 0.
    const kit::World world = m_host.ChosenWorld();
    WORLD_INFO info;
    // The key carries the world number from the server-info script for the chosen position, or 0
    // when that position isn't there.
    const ItemKey key = m_keyMaker.MakeItemKey(Console().serverInfo.GetWorld(info, world.position)
                                                   ? static_cast<std::uint32_t>(info.world)
                                                   : 0);
    m_host.TakeCreatedKey(key);
    // Binds the key to the chosen world, which Create writes to even if another world is chosen
    // before Apply in a way OnWorldChosen lets pass.
    m_created = {key, world};
    // A new item starts in storage type kCharInventory.
    m_storageType = storage::kCharInventory;
    SetWorkMode(kCreate);
    ShowLine(FormatRow64(Console().texts.Msg.GetText(msgrow::kNewItemKey), key));
}

void CFormItemEditorBase::OnBnClickedApply() {
    switch (m_mode) {
        case kCreate:
            Create();
            break;
        case kEdit:
        case kEditStorage:
            Modify();
            break;
        default:
            // In Error or Nothing mode Apply writes nothing and shows an error line.
            ShowLine("ERROR - 적용 대상이 없습니다.", 1);
            break;
    }
}

std::optional<std::uint32_t> CFormItemEditorBase::ChosenItemId() {
    if (m_itemIndex < 0) {
        // No selection shows the no-item row with -1.
        ShowRowWith(kNoItemRow, {static_cast<long long>(m_itemIndex)});
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(Combo(IDC_ITEM_ID).GetItemData(m_itemIndex));
}

std::optional<std::uint16_t> CFormItemEditorBase::SlotFor(CGameDB& db, std::uint32_t owner,
                                                          std::uint8_t storageType) {
    // Types beyond the table have count 0.
    const std::uint16_t count = storageType < kSlotCounts.size() ? kSlotCounts[storageType] : 0;
    // Types whose slot the operator types keep it; the others take the first free one.
    const bool typed =
        storageType == 0 || storageType == 1 || storageType == 11 || UsesAccount(storageType);
    // An untyped storage with no slot count has no slot to choose from.
    if (!typed && count == 0) {
        ShowRow(kNoFreeSlotRow, 1);
        return std::nullopt;
    }
    std::vector<ItemListRow> rows;
    // Reads up to count + 1024 rows, or 4096 when the count is 0; e.g. 100 slots read up to 1124
    // rows.
    const std::size_t most = count > 0 ? count + 1024u : 4096u;
    if (!db.gameItem.GetItemListByType(db, owner, storageType, most, rows)) {
        ShowLine("FAIL - The owner's items could not be read.", 1);
        return std::nullopt;
    }
    const auto taken = [&rows](std::uint16_t slot) {
        return std::any_of(rows.begin(), rows.end(),
                           [slot](const ItemListRow& row) { return row.slot == slot; });
    };
    if (typed) {
        // A typed slot must be below the count when there is one, and held by none of the owner's
        // items in that storage; e.g. slot 100 of a 100-slot storage is refused.
        if ((count > 0 && m_fields.slot >= count) || taken(m_fields.slot)) {
            ShowLine(FormatText("FAIL - Slot %u of that storage is taken or out of range.",
                                m_fields.slot),
                     1);
            return std::nullopt;
        }
        return m_fields.slot;
    }
    // The lowest free slot is taken: with slots 0 and 1 held, slot 2.
    for (std::uint16_t slot = 0; slot < count; ++slot)
        if (!taken(slot)) return slot;
    ShowRow(kNoFreeSlotRow, 1);
    return std::nullopt;
}

void CFormItemEditorBase::Create() {
    UpdateData(true);
    const std::optional<std::uint32_t> itemId = ChosenItemId();
    if (!itemId) return;
    // The new item goes to the world its key was made for.
    const kit::World world = m_created.world;
    CGameDB* connected = m_host.CharDB(world);
    if (!connected) {
        ShowRow(kNotConnectedRow, 1);
        return;
    }
    CGameDB& db = *connected;
    const ItemKey key = m_created.record;
    ItemDataRecord existing;
    existing.nItemKey = key;
    // A key already in the database is not written over: finding it ends the create.
    if (db.item.p_item_GetData(db, existing)) {
        ShowLine(FormatText("FAIL - Item key %llu is already in the database.",
                            static_cast<unsigned long long>(key)),
                 1);
        return;
    }
    ItemRecord record;
    record.nItemKey = key;
    record.nStorageType = static_cast<std::uint8_t>(m_storageType);
    record.nItemID = *itemId;
    record.nFlags = m_fields.flags;
    // The owner comes from the user or character fields as EnableCreateOwners enabled them.
    record.nOwner = UsesAccount(m_storageType) ? m_fields.userNo : m_fields.charNo;
    const std::optional<std::uint16_t> slot = SlotFor(db, record.nOwner, record.nStorageType);
    if (!slot) return;
    record.nStorage = *slot;
    // The chosen slot is shown, so the operator sees where the item went.
    m_fields.slot = *slot;
    UpdateData(false);
    ItemOptionBlock block{};
    // Options start from the item's defaults; a zero result means none could be made and nothing
    // is created.
    if (db.gameItem.InitItemOptions(*itemId, &block) == 0) {
        ShowRow(kNoOptionsRow, 1);
        return;
    }
    // Any non-zero result from CreateItem means no item was created.
    if (db.gameItem.CreateItem(db, record, block, false) != 0) {
        ShowRow(kNotCreatedRow, 1);
        return;
    }
    WriteAction(world, db, kCreateType,
                FormatText("Item Create, Item Name(ID) = %s, ItemKey = %lld",
                           ItemNameText(*itemId).c_str(), Signed(key)),
                record.nStorageType, record.nOwner);
    // Only a character-owned storage has an owner to reload.
    if (UsesCharacter(record.nStorageType)) m_host.ReloadOwner(world, record.nOwner);
    ShowRowWith(kCreatedRow, {Signed(key)});
    // Has the host load the new item from the world it was written to.
    m_host.LoadItem(world, key);
}

bool CFormItemEditorBase::WriteOptions(CGameDB& db, ItemKey key, std::uint32_t itemId,
                                       const ItemOptionBlock& block) {
    // All of an item's options or none: a failure part-way rolls the written ones back.
    if (!db.BeginTransaction()) return false;
    const bool written = db.gameItem.SetItemOptions(db, key, itemId, block) == 0;
    // EndTransaction is told whether the write succeeded; true only when both the write and the
    // end succeeded.
    return db.EndTransaction(written) && written;
}

void CFormItemEditorBase::WriteAction(kit::World world, CGameDB& db, std::uint16_t typeCode,
                                      std::string text, std::uint8_t storageType,
                                      std::uint32_t owner) {
    // Every record names the item's own owner, whatever a look-up set last.
    OpLogRecord record = m_host.ActionRecord(world, typeCode, std::move(text));
    // Account storage: the owner is a user number, recorded as the target.
    if (UsesAccount(storageType)) {
        record.targetNumber = static_cast<std::int32_t>(owner);
    } else if (!UsesCharacter(storageType)) {
        // A guild owns it: no character has its number.
        record.value = static_cast<std::int32_t>(owner);
    } else {
        // Character storage: the target is the character's user number when its base data reads,
        // and the value is the character number either way.
        CharacterBaseRecord character;
        if (db.GetBaseData(owner, character))
            record.targetNumber = static_cast<std::int32_t>(character.userNo);
        record.value = static_cast<std::int32_t>(owner);
    }
    Console().actions.Write(record, OpLogKind::kAll);
}

// A write goes to the loaded item in the world it was read from, whatever world the form shows
// now; a key typed since the load names another item, which was not read.
const kit::Loaded<LoadedItem>* CFormItemEditorBase::LoadedItemOnView() {
    const kit::Loaded<LoadedItem>& loaded = m_host.Loaded();
    if (!loaded.IsLoaded()) {
        ShowRow(kNothingLoadedRow);
        return nullptr;
    }
    // The key the host shows as typed must equal the loaded item's; a mismatch refuses the write.
    if (m_host.TypedKey() != loaded.record.record.nItemKey) {
        ShowLine("FAIL - Load the item again first: the key differs from the loaded one.", 1);
        return nullptr;
    }
    return &loaded;
}

void CFormItemEditorBase::Modify() {
    UpdateData(true);
    const std::optional<std::uint32_t> itemId = ChosenItemId();
    if (!itemId) return;
    const kit::Loaded<LoadedItem>* onView = LoadedItemOnView();
    if (!onView) return;
    const LoadedItem& loaded = onView->record;
    const kit::World world = onView->world;
    // The rows give the loaded bytes the meaning of the listed item's class: only the loaded
    // item's own rows may be written back.
    if (*itemId != loaded.record.nItemID || m_rowsItemId != loaded.record.nItemID) {
        ShowLine("FAIL - Item ID shows another item than the loaded one.", 1);
        return;
    }
    const ItemDataBox::ItemDataBoxIndex* info =
        *itemId <= 0xFFFF ? g_ItemDataBox[static_cast<std::uint16_t>(*itemId)] : nullptr;
    if (!info || !info->data) {
        ShowRowWith(kNotInTableRow, {static_cast<long long>(m_itemIndex)});
        return;
    }
    // Starts from the loaded option bytes, so unmarked rows are written back unchanged.
    ItemOptionBlock block = loaded.options;
    ui::ReportList& list = List(IDC_PROPERTIES);
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        if (!list.IsItemMarked(static_cast<int>(n))) continue;
        const std::string text = list.GetItemText(static_cast<int>(n), 1);
        // The first value Take refuses ends the write before anything reaches the database, with
        // its reason shown.
        if (const auto refused = ItemProperties::Take(m_rows[n], text, block)) {
            ShowLine(FormatText("FAIL - %s: '%s' %s.", m_rows[n].label.c_str(), text.c_str(),
                                refused->c_str()),
                     1);
            return;
        }
    }
    const ItemKey key = loaded.record.nItemKey;
    const std::string name =
        GameTextToUtf8(BoundedText(info->data + ItemInfoRecord::kName, ItemInfoRecord::kNameSize));
    // Built before connecting; each record starts with name(id) and key, e.g. "Sword(42), 123, ",
    // then the change lines that fit.
    const std::vector<std::string> changes =
        ChangeRecords(FormatText("%s(%u), %lld, ", name.c_str(), *itemId, Signed(key)),
                      ItemProperties::ChangeLines(m_rows, loaded.options, block));
    CGameDB* db = m_host.CharDB(world);
    if (!db) {
        ShowRow(kNotConnectedRow, 1);
        return;
    }
    // A failed write is rolled back whole and no action is recorded.
    if (!WriteOptions(*db, key, *itemId, block)) {
        ShowRow(kNotChangedRow, 1);
        return;
    }
    const ItemDataRecord item = loaded.record;
    // One action record per change record, all after the options were written.
    for (const std::string& change : changes)
        WriteAction(world, *db, kChangeType, change, item.nStorageType, item.nOwner);
    if (UsesCharacter(item.nStorageType)) m_host.ReloadOwner(world, item.nOwner);
    ShowRowWith(kChangedRow, {Signed(key)});
    // The page shows what the database now holds, and the next change compares with it.
    m_host.LoadItem(world, key);
}

void CFormItemEditorBase::OnBnClickedDelete() {
    UpdateData(true);
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", 1);
    // A return of 2 from the dialog ends here with nothing deleted.
    if (confirm.DoModal(this) == 2) return;
    // Only the loaded item, in the world it was loaded from.
    const kit::Loaded<LoadedItem>* onView = LoadedItemOnView();
    if (!onView) return;
    const kit::World world = onView->world;
    const ItemDataRecord item = onView->record.record;
    CGameDB* connected = m_host.CharDB(world);
    if (!connected) {
        ShowRow(kNotConnectedRow, 1);
        return;
    }
    CGameDB& db = *connected;
    // Any non-zero result is shown with its number, and nothing else changes.
    if (const std::int32_t result = db.gameItem.DeleteItem(db, item.nItemKey); result != 0) {
        ShowRowWith(kNotDeletedRow, {static_cast<long long>(result)}, 1);
        return;
    }
    WriteAction(world, db, kDeleteType,
                FormatText("Delete Item, %s, %lld", ItemNameText(item.nItemID).c_str(),
                           Signed(item.nItemKey)),
                item.nStorageType, item.nOwner);
    if (UsesCharacter(item.nStorageType)) m_host.ReloadOwner(world, item.nOwner);
    // The deleted item stops being the host's loaded one, so no later write can target its key.
    m_host.ForgetLoaded();
    ShowRowWith(kDeletedRow, {Signed(item.nItemKey)});
    // Back to Nothing mode: the page has no item to act on.
    SetWorkMode(kNothing);
}
