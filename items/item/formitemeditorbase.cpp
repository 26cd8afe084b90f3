#include "items/item/formitemeditorbase.h"

#include <array>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/data/itemdatabox.h"
#include "foundation/db/gamedb.h"
#include "foundation/gametext.h"
#include "foundation/itemstorage.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/control.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/formitemdelete.h"
#include "shell/kit/worldlink.h"

namespace {

using Page = CFormItemEditorBase;
using Fields = ItemPageFields;

constexpr const char* kHelp =
    "\nByte Word Dword - Lot\n\nUpgrade, Strengthen - BYTE Value\n\nTitle, Mob List for "
    "Weapon\n\nDelete date(yyyy-mm-dd tt:mm)\n\nItem options\n(STR,CON,DEX,INT,MEN)\n\n"
    "Furniture - X,Y(WORD), Dir(Byte)";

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
    kit::Text<&Fields::value>({Page::IDC_VALUE, ui::Kind::Edit, "Value", ui::Flag::NewRow}),
    {Page::IDC_MAP_ID, ui::Kind::DropList, "Map ID"},
    {0, ui::Kind::Static, kHelp, ui::Flag::Wide | ui::Flag::MultiLine},
    {Page::IDC_CREATE_KEY, ui::Kind::Button, "CreateItemKey", ui::Flag::NewRow},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
    {Page::IDC_APPLY, ui::Kind::Button, "Apply"},
};

const kit::FieldTable<Fields>& FieldRows() {
    static const kit::FieldTable<Fields> table{kFields};
    return table;
}

constexpr const char* kModeNames[] = {"Create", "Edit", "Edit Storage", "Error", "Nothing"};
// Slots each storage type holds; 0 for a type without a count.
constexpr std::array<std::uint16_t, 16> kSlotCounts = {100, 80, 1024, 98, 36, 42, 144, 5,
                                                       29,  96, 400,  0,  0,  98, 98,  0};

constexpr MsgRow kCharFoundRow = 171, kCreatedRow = 172, kChangedRow = 173, kDeletedRow = 174,
                 kNewKeyRow = 175, kNotConnectedRow = 340, kCharNotFoundRow = 345, kNoItemRow = 346,
                 kNoFreeSlotRow = 347, kNoOptionsRow = 348, kNotCreatedRow = 349,
                 kNotInTableRow = 350, kNotChangedRow = 351, kNotDeletedRow = 352;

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
    return FormatText("%s(%u)", name ? name->c_str() : "No Item Information.", itemId);
}

// The change records of a write: each starts with the head and takes as many whole change lines
// as the record's text holds, so that no line is cut and no record refused as too long.
std::vector<std::string> ChangeRecords(const std::string& head,
                                       const std::vector<std::string>& lines) {
    std::vector<std::string> records{head};
    for (const std::string& line : lines) {
        if (records.back().size() + line.size() > OpLogRecord::kTextLimit &&
            records.back().size() > head.size())
            records.push_back(head);
        records.back() += line;
    }
    return records;
}

}  // namespace

CFormItemEditorBase::CFormItemEditorBase(ConsoleContext& console, ItemEditorHost& host)
    : ui::Page("Item Option Editor"), m_console(console), m_host(host) {}

std::span<const ui::ControlSpec> CFormItemEditorBase::ControlTable() const {
    return FieldRows().Controls();
}

void CFormItemEditorBase::DoDataExchange(ui::DataExchange& dx) {
    FieldRows().Exchange(dx, m_fields);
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
    On(IDC_PROPERTIES, ui::Event::ItemClick, &CFormItemEditorBase::OnCellClick);
    for (int id : {IDC_CHAR_ID, IDC_CHAR_NO, IDC_SEARCH_NUMBER, IDC_VALUE})
        On(id, ui::Event::KeyDown, &CFormItemEditorBase::OnEnter);
    for (int id : {IDC_USER_ID, IDC_USER_NO, IDC_CHAR_ID, IDC_CHAR_NO, IDC_SLOT, IDC_FLAGS})
        On(id, ui::Event::Changed, &CFormItemEditorBase::MarkFields);
}

void CFormItemEditorBase::OnInitDialog() {
    FillLists();
    EnableItem(IDC_VALUE, false);
    SetWorkMode(kNothing);
}

void CFormItemEditorBase::FillLists() {
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    const auto& table = g_ItemDataBox.ItemInfo();
    for (std::int32_t n = 0; n < g_ItemDataBox.RecordCount(); ++n) {
        const auto id = static_cast<std::uint16_t>(ReadU16le(table[static_cast<std::uint32_t>(n)]));
        const ItemDataBox::ItemDataBoxIndex* entry = g_ItemDataBox[id];
        if (!entry || !entry->data || ReadU16le(entry->data) != id) break;
        const std::string name = GameTextToUtf8(BoundedText(
            entry->data + ItemInfoRecord::kDisplayName, ItemInfoRecord::kDisplayNameSize));
        const int index = items.AddString(FormatText("%s(%5d)", name.c_str(), id));
        items.SetItemData(index, id);
    }
    ui::ComboCtrl& types = Combo(IDC_STORAGE_TYPE);
    for (int code = 0; code < storage::kTypeCount; ++code) types.AddString(GetStorageTypeName(code));
    ui::ComboCtrl& maps = Combo(IDC_MAP_ID);
    for (std::uint32_t n = 0; n < g_MapInfoTable.RecordCount() && n <= 0xFFFF; ++n) {
        const std::string name = GetMapName(static_cast<std::uint16_t>(n));
        maps.AddString(name == "UNKNWONED_MAP_ID" ? FormatText("%u-UNUSE", n)
                                                  : FormatText("%u-%s", n, name.c_str()));
    }
}

void CFormItemEditorBase::ShowLine(const std::string& line, int warn) {
    m_console.messages.AddMessage(line, warn);
}

void CFormItemEditorBase::ShowFormatted(std::uint32_t row, std::initializer_list<RowValue> values,
                                        int warn) {
    ShowLine(FormatRow(m_console.texts.Msg.GetText(row), values), warn);
}

void CFormItemEditorBase::ApplyOperatorLevel(std::uint8_t level) {
    const bool writes = m_console.authority.Allows(MenuAuthorityTable::kItemBase, level);
    for (int id : {IDC_APPLY, IDC_DELETE, IDC_CREATE_KEY}) EnableItem(id, writes);
}

void CFormItemEditorBase::EnableOwnerControls(bool user, bool character) {
    for (int id : {IDC_USER_ID, IDC_USER_NO, IDC_APPLY_USER_ID, IDC_APPLY_USER_NO})
        EnableItem(id, user);
    for (int id : {IDC_CHAR_ID, IDC_CHAR_NO, IDC_APPLY_CHAR_ID, IDC_APPLY_CHAR_NO})
        EnableItem(id, character);
}

// An account's storages are owned by the account, a guild's storage that a guild readied by its
// guild, every other by a character.
void CFormItemEditorBase::EnableCreateOwners() {
    const bool account = UsesAccount(m_storageType);
    EnableOwnerControls(account, !account && !GuildOwned());
}

bool CFormItemEditorBase::GuildOwned() const {
    return m_guildOwner != 0 && m_storageType == storage::kGuild;
}

void CFormItemEditorBase::StartGuildItem(std::uint32_t guildNo) {
    OnBnClickedCreateItemKey();
    m_guildOwner = guildNo;
    m_storageType = storage::kGuild;
    SetWorkMode(kCreate);
    ShowLine(FormatText("Create mode: a new item of the storage of guild %u.", guildNo));
}

void CFormItemEditorBase::SetWorkMode(int mode) {
    m_mode = static_cast<WorkMode>(std::clamp(mode, 0, static_cast<int>(kNothing)));
    if (m_mode == kEdit || m_mode == kEditStorage) m_changed.assign(m_rows.size(), false);
    m_fields.workMode = std::string(" ") + kModeNames[m_mode];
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
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnStorageTypeChanged() {
    if (m_mode != kCreate) return;
    UpdateData(true);
    EnableCreateOwners();
    MarkFields();
}

void CFormItemEditorBase::Forget() {
    m_fields = {};
    m_itemIndex = -1;
    m_storageType = 0;
    m_rows.clear();
    m_rowsItemId = 0;
    m_changed.clear();
    m_userLookUp = {};
    m_charLookUp = {};
    m_editRow = -1;
    m_guildOwner = 0;
    List(IDC_PROPERTIES).DeleteAllItems();
    SetWorkMode(kNothing);
}

void CFormItemEditorBase::ShowLoadedItem() {
    if (m_host.State() == ItemEditorHost::kInvalid) return;
    const ItemDataRecord& item = m_host.Loaded().record;
    m_fields.userId.clear();
    m_fields.charId.clear();
    const bool account = item.nStorageType == storage::kAccount;
    m_fields.userNo = account ? item.nOwner : 0;
    m_fields.charNo = account ? 0 : item.nOwner;
    UpdateData(false);
    if (account) OnBnClickedApplyUserNo();
    m_itemIndex = -1;
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    for (int n = 0; n < items.GetCount(); ++n)
        if (items.GetItemData(n) == item.nItemID) m_itemIndex = n;
    m_fields.searchNumber = item.nItemID;
    m_storageType = std::min<int>(item.nStorageType, storage::kTypeCount - 1);
    m_fields.slot = item.nStorage;
    m_fields.slotName =
        item.nStorageType == storage::kEquipped
            ? FormatText("%-18s", std::string(storage::EquipSlotName(item.nStorage)).c_str())
            : "";
    m_fields.flags = item.nFlags;
    const Timestamp& date = item.dDate;
    m_fields.dbWriteDate = FormatText("%04u-%02u-%02u %02u:%02u:%02u", date.year, date.month,
                                      date.day, date.hour, date.minute, date.second);
    ShowProperties(item.nItemID, m_host.Loaded().options);
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::ShowProperties(std::uint32_t itemId, const ItemOptionBlock& block) {
    ui::ReportList& list = List(IDC_PROPERTIES);
    list.DeleteAllItems();
    m_rows.clear();
    m_rowsItemId = itemId;
    m_editRow = -1;
    EnableItem(IDC_VALUE, false);
    const std::optional<std::uint32_t> itemClass = GetItemClass(itemId);
    if (!itemClass) {
        list.AddRow({"Item Data None", "Need Data"});
    } else {
        m_rows = ItemProperties::RowsOf(*itemClass);
        for (const PropertyRow& row : m_rows)
            list.AddRow({row.label, ItemProperties::Show(row, block)});
    }
    m_changed.assign(m_rows.size(), false);
}

void CFormItemEditorBase::MarkFields() {
    constexpr std::uint32_t kPurple = 0x00A000A0, kGreen = 0x00008000, kRed = 0x000000F0;
    const auto paint = [this](int id, std::optional<std::uint32_t> colour) {
        if (colour)
            Item(id).SetColors(*colour, kit::kChangedBackground);
        else
            Item(id).ResetColors();
    };
    const auto number = [this](int id) {
        long long value = -1;
        return kit::detail::ParseNumber(GetItemText(id), value) ? value : -1;
    };
    const ItemDataRecord& item = m_host.Loaded().record;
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
    const bool userMatches = m_userLookUp.found && GetItemText(IDC_USER_ID) == m_userLookUp.id &&
                             number(IDC_USER_NO) == m_userLookUp.number;
    const bool charMatches = m_charLookUp.found && GetItemText(IDC_CHAR_ID) == m_charLookUp.id &&
                             number(IDC_CHAR_NO) == m_charLookUp.number;
    const bool userDiffers = number(IDC_USER_NO) != item.nOwner;
    const bool charDiffers = number(IDC_CHAR_NO) != item.nOwner;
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

bool CFormItemEditorBase::RowChanged(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < m_changed.size() &&
           m_changed[static_cast<std::size_t>(row)];
}

void CFormItemEditorBase::OnCellClick(const ui::Notify& notify) {
    if (notify.column != 1 || notify.row < 0 ||
        static_cast<std::size_t>(notify.row) >= m_rows.size())
        return;
    m_editRow = notify.row;
    m_fields.value = List(IDC_PROPERTIES).GetItemText(notify.row, 1);
    SetItemText(IDC_VALUE, m_fields.value);
    EnableItem(IDC_VALUE, true);
    Item(IDC_VALUE).SetFocus();
}

void CFormItemEditorBase::TakeValue() {
    if (m_editRow < 0) return;
    ui::ReportList& list = List(IDC_PROPERTIES);
    const std::string text = GetItemText(IDC_VALUE);
    if (text != list.GetItemText(m_editRow, 1)) {
        list.SetItemText(m_editRow, 1, text);
        m_changed[static_cast<std::size_t>(m_editRow)] = true;
    }
    m_editRow = -1;
    EnableItem(IDC_VALUE, false);
}

void CFormItemEditorBase::OnEnter(const ui::Notify& notify) {
    if (notify.key != ui::Key::Enter) return;
    switch (notify.id) {
        case IDC_CHAR_ID:
            OnBnClickedApplyCharId();
            break;
        case IDC_CHAR_NO:
            OnBnClickedApplyCharNo();
            break;
        case IDC_SEARCH_NUMBER:
            OnSearch();
            break;
        default:
            TakeValue();
            break;
    }
}

void CFormItemEditorBase::OnItemIdChanged() {
    UpdateData(true);
    if (m_itemIndex < 0) return;
    const auto id = static_cast<std::uint32_t>(Combo(IDC_ITEM_ID).GetItemData(m_itemIndex));
    ShowProperties(id, m_host.Loaded().options);
    m_fields.searchNumber = id;
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnSearch() {
    UpdateData(true);
    ui::ComboCtrl& items = Combo(IDC_ITEM_ID);
    m_itemIndex = -1;
    for (int n = 0; n < items.GetCount(); ++n)
        if (items.GetItemData(n) == m_fields.searchNumber) m_itemIndex = n;
    if (m_itemIndex >= 0) {
        ShowProperties(m_fields.searchNumber, m_host.Loaded().options);
    } else {
        List(IDC_PROPERTIES).DeleteAllItems();
        m_rows.clear();
        m_changed.clear();
    }
    UpdateData(false);
}

bool CFormItemEditorBase::ConnectPageDB() {
    return ConnectWorldDB(m_console, &WorldConnector::ConnectCharDB, m_db, m_connectedWorld,
                          m_host.WorldIndex());
}

void CFormItemEditorBase::OnBnClickedApplyUserId() {
    UpdateData(true);
    m_fields.userNo = 0;
    const bool found = m_console.worlds.GetUserNoFromUserID(m_fields.userId, &m_fields.userNo,
                                                            m_host.WorldIndex());
    ShowUserLookUp(found);
}

void CFormItemEditorBase::ShowUserLookUp(bool found) {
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
    const bool found = m_console.worlds.GetUserIDFromUserNo(&m_fields.userId, m_fields.userNo,
                                                            m_host.WorldIndex());
    ShowUserLookUp(found);
}

void CFormItemEditorBase::OnBnClickedApplyCharId() {
    UpdateData(true);
    const std::uint32_t number =
        ConnectPageDB() ? m_db.character.p_Char_Find(m_db, m_fields.charId) : 0;
    m_charLookUp = {number != 0, m_fields.charId, number};
    if (number == 0) {
        ShowFormatted(kCharNotFoundRow, {m_fields.charId, static_cast<long long>(m_fields.charNo)},
                      1);
    } else {
        m_fields.charNo = number;
        ShowFormatted(kCharFoundRow, {m_fields.charId, static_cast<long long>(number)});
    }
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnBnClickedApplyCharNo() {
    UpdateData(true);
    std::string id;
    const bool found = ConnectPageDB() && m_db.GetCharID(m_fields.charNo, id);
    m_charLookUp = {found, id, m_fields.charNo};
    if (found) {
        m_fields.charId = id;
        ShowFormatted(kCharFoundRow, {id, static_cast<long long>(m_fields.charNo)});
    } else {
        ShowFormatted(kCharNotFoundRow, {m_fields.charId, static_cast<long long>(m_fields.charNo)},
                      1);
    }
    UpdateData(false);
    MarkFields();
}

void CFormItemEditorBase::OnBnClickedCreateItemKey() {
    UpdateData(true);
    // An empty "Server" list names no world: the key carries world 0.
    const ItemKey key = m_keyMaker.MakeItemKey(m_host.WorldNumber().value_or(0));
    m_host.TakeCreatedKey(key);
    m_guildOwner = 0;
    m_storageType = storage::kCharInventory;
    SetWorkMode(kCreate);
    ShowFormatted(kNewKeyRow, {Signed(key)});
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
            ShowLine("ERROR - 적용 대상이 없습니다.", 1);
            break;
    }
}

std::optional<std::uint32_t> CFormItemEditorBase::ChosenItemId() {
    if (m_itemIndex < 0) {
        ShowFormatted(kNoItemRow, {static_cast<long long>(m_itemIndex)});
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(Combo(IDC_ITEM_ID).GetItemData(m_itemIndex));
}

std::optional<std::uint16_t> CFormItemEditorBase::SlotFor(std::uint32_t owner,
                                                          std::uint8_t storageType) {
    const std::uint16_t count = storageType < kSlotCounts.size() ? kSlotCounts[storageType] : 0;
    // Types whose slot the operator types keep it; the others take the first free one.
    const bool typed =
        storageType == 0 || storageType == 1 || storageType == 11 || UsesAccount(storageType);
    if (!typed && count == 0) {
        ShowFormatted(kNoFreeSlotRow, {}, 1);
        return std::nullopt;
    }
    std::vector<ItemListRow> rows;
    const std::size_t most = count > 0 ? count + 1024u : 4096u;
    if (!m_host.CharDB().gameItem.GetItemListByType(m_host.CharDB(), owner, storageType, most,
                                                    rows)) {
        ShowLine("FAIL - The owner's items could not be read.", 1);
        return std::nullopt;
    }
    const auto taken = [&rows](std::uint16_t slot) {
        return std::any_of(rows.begin(), rows.end(),
                           [slot](const ItemListRow& row) { return row.slot == slot; });
    };
    if (typed) {
        if ((count > 0 && m_fields.slot >= count) || taken(m_fields.slot)) {
            ShowLine(FormatText("FAIL - Slot %u of that storage is taken or out of range.",
                                m_fields.slot),
                     1);
            return std::nullopt;
        }
        return m_fields.slot;
    }
    for (std::uint16_t slot = 0; slot < count; ++slot)
        if (!taken(slot)) return slot;
    ShowFormatted(kNoFreeSlotRow, {}, 1);
    return std::nullopt;
}

void CFormItemEditorBase::Create() {
    UpdateData(true);
    const std::optional<std::uint32_t> itemId = ChosenItemId();
    if (!itemId) return;
    if (!m_host.AttachCharDB()) {
        ShowFormatted(kNotConnectedRow, {}, 1);
        return;
    }
    CGameDB& db = m_host.CharDB();
    const ItemKey key = m_host.Key();
    ItemDataRecord existing;
    existing.nItemKey = key;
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
    record.nOwner = GuildOwned()                 ? m_guildOwner
                    : UsesAccount(m_storageType) ? m_fields.userNo
                                                 : m_fields.charNo;
    const std::optional<std::uint16_t> slot = SlotFor(record.nOwner, record.nStorageType);
    if (!slot) return;
    record.nStorage = *slot;
    m_fields.slot = *slot;
    UpdateData(false);
    ItemOptionBlock block{};
    if (db.gameItem.InitItemOptions(*itemId, &block) == 0) {
        ShowFormatted(kNoOptionsRow, {}, 1);
        return;
    }
    if (db.gameItem.CreateItem(db, record, block, false) != 0) {
        ShowFormatted(kNotCreatedRow, {}, 1);
        return;
    }
    WriteAction(kCreateType,
                FormatText("Item Create, Item Name(ID) = %s, ItemKey = %lld",
                           ItemNameText(*itemId).c_str(), Signed(key)),
                record.nStorageType, record.nOwner);
    if (UsesCharacter(record.nStorageType)) m_host.ReloadOwner(record.nOwner);
    ShowFormatted(kCreatedRow, {Signed(key)});
    m_host.LoadKey(key);
}

bool CFormItemEditorBase::WriteOptions(std::uint32_t itemId, const ItemOptionBlock& block) {
    CGameDB& db = m_host.CharDB();
    // All of an item's options or none: a failure part-way rolls the written ones back.
    if (!db.BeginTransaction()) return false;
    const bool written = db.gameItem.SetItemOptions(db, m_host.Key(), itemId, block) == 0;
    return db.EndTransaction(written) && written;
}

void CFormItemEditorBase::WriteAction(std::uint16_t typeCode, std::string text,
                                      std::uint8_t storageType, std::uint32_t owner) {
    // Every record names the item's own owner, whatever a look-up set last.
    OpLogRecord record = m_host.ActionRecord(typeCode, std::move(text));
    if (UsesAccount(storageType)) {
        record.targetNumber = static_cast<std::int32_t>(owner);
    } else if (!UsesCharacter(storageType)) {
        // A guild owns it: no character has its number.
        record.value = static_cast<std::int32_t>(owner);
    } else {
        CharacterBaseRecord character;
        if (m_host.CharDB().GetBaseData(owner, character))
            record.targetNumber = static_cast<std::int32_t>(character.userNo);
        record.value = static_cast<std::int32_t>(owner);
    }
    m_console.actions.Write(record, OpLogKind::kAll);
}

bool CFormItemEditorBase::LoadedItemOnView() {
    const LoadedItem& loaded = m_host.Loaded();
    if (m_host.State() == ItemEditorHost::kLoaded && m_host.Key() == loaded.record.nItemKey &&
        m_host.LoadedWorldIndex() == m_host.WorldIndex())
        return true;
    ShowLine("FAIL - Load the item again first: the key or the world differs from the loaded one.",
             1);
    return false;
}

void CFormItemEditorBase::Modify() {
    TakeValue();
    UpdateData(true);
    const std::optional<std::uint32_t> itemId = ChosenItemId();
    if (!itemId || !LoadedItemOnView()) return;
    const LoadedItem& loaded = m_host.Loaded();
    // The rows give the loaded bytes the meaning of the listed item's class: only the loaded
    // item's own rows may be written back.
    if (*itemId != loaded.record.nItemID || m_rowsItemId != loaded.record.nItemID) {
        ShowLine("FAIL - Item ID shows another item than the loaded one.", 1);
        return;
    }
    const ItemDataBox::ItemDataBoxIndex* info =
        *itemId <= 0xFFFF ? g_ItemDataBox[static_cast<std::uint16_t>(*itemId)] : nullptr;
    if (!info || !info->data) {
        ShowFormatted(kNotInTableRow, {static_cast<long long>(m_itemIndex)});
        return;
    }
    ItemOptionBlock block = loaded.options;
    ui::ReportList& list = List(IDC_PROPERTIES);
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        if (!m_changed[n]) continue;
        const std::string text = list.GetItemText(static_cast<int>(n), 1);
        if (const auto refused = ItemProperties::Take(m_rows[n], text, block)) {
            ShowLine(FormatText("FAIL - %s: '%s' %s.", m_rows[n].label.c_str(), text.c_str(),
                                refused->c_str()),
                     1);
            return;
        }
    }
    const ItemKey key = m_host.Key();
    const std::string name =
        GameTextToUtf8(BoundedText(info->data + ItemInfoRecord::kName, ItemInfoRecord::kNameSize));
    const std::vector<std::string> changes =
        ChangeRecords(FormatText("%s(%u), %lld, ", name.c_str(), *itemId, Signed(key)),
                      ItemProperties::ChangeLines(m_rows, loaded.options, block));
    if (!m_host.AttachCharDB()) {
        ShowFormatted(kNotConnectedRow, {}, 1);
        return;
    }
    if (!WriteOptions(*itemId, block)) {
        ShowFormatted(kNotChangedRow, {}, 1);
        return;
    }
    for (const std::string& change : changes)
        WriteAction(kChangeType, change, loaded.record.nStorageType, loaded.record.nOwner);
    if (UsesCharacter(loaded.record.nStorageType)) m_host.ReloadOwner(loaded.record.nOwner);
    ShowFormatted(kChangedRow, {Signed(key)});
    // The page shows what the database now holds, and the next change compares with it.
    m_host.LoadKey(key);
}

void CFormItemEditorBase::OnBnClickedDelete() {
    UpdateData(true);
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", 1);
    if (confirm.DoModal(this) == 2) return;
    // Only the loaded item, in the world it was loaded from.
    if (!LoadedItemOnView()) return;
    if (!m_host.AttachCharDB()) {
        ShowFormatted(kNotConnectedRow, {}, 1);
        return;
    }
    const ItemDataRecord item = m_host.Loaded().record;
    CGameDB& db = m_host.CharDB();
    if (const std::int32_t result = db.gameItem.DeleteItem(db, item.nItemKey); result != 0) {
        ShowFormatted(kNotDeletedRow, {static_cast<long long>(result)}, 1);
        return;
    }
    WriteAction(kDeleteType,
                FormatText("Delete Item, %s, %lld", ItemNameText(item.nItemID).c_str(),
                           Signed(item.nItemKey)),
                item.nStorageType, item.nOwner);
    if (UsesCharacter(item.nStorageType)) m_host.ReloadOwner(item.nOwner);
    m_host.ForgetLoaded();
    ShowFormatted(kDeletedRow, {Signed(item.nItemKey)});
    SetWorkMode(kNothing);
}
