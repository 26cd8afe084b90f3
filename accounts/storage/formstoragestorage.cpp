/*
 * Implements the storage page: it lists the items of the StorageData the form shows, exchanges its
 * money and runs three actions on the storage's own world and account: money write, item delete
 * and opening the item editor. The page holds only a pointer to the form's StorageData, which
 * ShowStorage replaces. EnableWrites turns the three buttons on only while the operator's level
 * allows it and a storage is shown. Each money write and each delete that succeeds is logged
 * through the host's ActionRecord.
 */
#include "accounts/storage/formstoragestorage.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "foundation/script/texttable.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formitemdelete.h"
#include "shell/kit/itemopener.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

namespace {

using Page = CFormStorageStorage;
using ui::Flag::Disabled;

// The action buttons start disabled; EnableWrites turns them on.
constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide,
     "No.,30;Name(ID),150;Num,30;Pos,50;Key,140"},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", Disabled | ui::Flag::NewRow},
    // The money is a 64-bit unsigned number: the page exchanges it itself, in its full range.
    {Page::IDC_MONEY, ui::Kind::NumberEdit, "Money", ui::Flag::NewRow},
    {Page::IDC_APPLY_MONEY, ui::Kind::Button, "Apply Money", Disabled},
    {Page::IDC_EDIT, ui::Kind::Button, "Edit", Disabled | ui::Flag::NewRow},
};
// The buttons that the operator's level and the shown storage enable or disable together.
constexpr int kWriteIds[] = {Page::IDC_DELETE, Page::IDC_APPLY_MONEY, Page::IDC_EDIT};
// The Name(ID) column, read back for the delete record.
constexpr int kNameColumn = 1;
constexpr MsgRow kMoneyNotSavedRow = 368;

std::string NameText(const ItemListRow& item) {
    const std::string name = GetItemDisplayName(item.itemId).value_or("No Item Information.");
    return FormatText("%s(%d)", name.c_str(), static_cast<std::int32_t>(item.itemId));
}

// The count the item's options hold; 0 for an item id outside the item table's range.
std::string CountText(const StorageItemRow& row) {
    const std::uint32_t id = row.item.itemId;
    // Keeps the 16-bit cast from wrapping: id 0x10001 would otherwise look up id 1.
    if (id > 0xFFFF) return "0";
    return std::to_string(GetItemCountByClass(static_cast<std::uint16_t>(id), row.options.data(),
                                              row.options.size()));
}

// Shown and logged signed, so a key at or above 2^63 appears negative.
long long SignedKey(const ItemListRow& item) { return static_cast<long long>(item.itemKey); }

}  // namespace

CFormStorageStorage::CFormStorageStorage(ConsoleContext& console, StorageHost& host)
    : OperatorPage("Storage", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormStorageStorage::ControlTable() const { return kControls; }

void CFormStorageStorage::DoDataExchange(ui::DataExchange& dx) { dx.Text(IDC_MONEY, m_money); }

void CFormStorageStorage::ConnectHandlers() {
    On(IDC_APPLY_MONEY, ui::Event::Clicked, &CFormStorageStorage::OnApplyMoney);
    On(IDC_DELETE, ui::Event::Clicked, &CFormStorageStorage::OnDelete);
    On(IDC_EDIT, ui::Event::Clicked, &CFormStorageStorage::OnEdit);
    On(IDC_LIST, ui::Event::DblClick, &CFormStorageStorage::OnEdit);
}

kit::World CFormStorageStorage::StorageWorld() const { return m_host.GetWorldIndex(); }

CGameDB* CFormStorageStorage::StorageDB() {
    // With no storage shown no database is reached at all.
    return m_storage ? m_host.CharDB(StorageWorld()) : nullptr;
}

void CFormStorageStorage::Record(std::uint16_t typeCode, std::string text, OpLogKind kind) const {
    Console().actions.Write(m_host.ActionRecord(StorageWorld(), typeCode, std::move(text)), kind);
}

void CFormStorageStorage::ApplyOperatorLevel(std::uint8_t level) {
    // Kept so that a storage shown later can enable the buttons without a new level.
    m_mayWrite = Console().authority.Allows(MenuAuthorityTable::kItemBase, level);
    EnableWrites();
}

void CFormStorageStorage::EnableWrites() {
    if (!IsCreated()) return;
    // Both must hold: an allowed operator with no storage shown still sees all three disabled.
    for (int id : kWriteIds) EnableItem(id, m_mayWrite && m_storage);
}

void CFormStorageStorage::ShowStorage(StorageData* storage) {
    // The pointer is taken even before the window exists; rows and money are drawn only once it
    // does.
    m_storage = storage;
    if (IsCreated()) {
        ShowRows();
        ShowMoney();
    }
    EnableWrites();
}

void CFormStorageStorage::ShowRows() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    if (!m_storage) return;
    for (std::size_t j = 0; j < m_storage->rows.size(); ++j) {
        const StorageItemRow& row = m_storage->rows[j];
        const int at =
            list.AddRow({FormatText("%3d", static_cast<int>(j)), NameText(row.item), CountText(row),
                         FormatText("%03d", row.item.slot), std::to_string(SignedKey(row.item))});
        // The data is the index into m_storage->rows, which deletes never shrink, so the remaining
        // list rows still find their items after others are removed.
        list.SetItemData(at, j);
    }
}

void CFormStorageStorage::ShowMoney() {
    // With no storage shown the edit reads 0.
    m_money = m_storage ? m_storage->money : 0;
    UpdateData(false);
}

void CFormStorageStorage::OnApplyMoney() {
    // Nothing is written when the edit fails to read or the value is unchanged.
    if (!m_storage || !UpdateData(true) || m_money == m_storage->money) return;
    CGameDB* db = StorageDB();
    if (!db) return;
    const std::uint64_t before = m_storage->money;
    if (!db->character.p_User_MoneySet(*db, m_storage->account, m_money)) {
        ShowRow(kMoneyNotSavedRow, 1);
        // The storage keeps the money it has.
        m_money = before;
        UpdateData(false);
        return;
    }
    // The kept money changes only after the database accepted it, so the record's before and after
    // match what was written.
    m_storage->money = m_money;
    Record(kMoneyType,
           FormatText("Storage Money, Before %llu, After %llu",
                      static_cast<unsigned long long>(before),
                      static_cast<unsigned long long>(m_money)),
           OpLogKind::kToUserNo6);
    ShowLine("SUCCESS - Apply Storage Money !");
}

void CFormStorageStorage::OnDelete() {
    ui::ReportList& list = List(IDC_LIST);
    const int selected = list.GetSelectedCount();
    if (!m_storage || selected == 0) return;
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", selected);
    // A dialog result of 2 ends without deleting.
    if (confirm.DoModal(this) == 2) return;
    CGameDB* db = StorageDB();
    if (!db) return;
    // Each round takes the first row still selected, so a failure leaves the rest selected.
    int deleted = 0;
    while (list.GetSelectedCount() > 0 && DeleteRow(*db, list.GetSelectedRows().front())) ++deleted;
    ShowLine(FormatText("%d item(s) deleted ok.", deleted));
}

bool CFormStorageStorage::DeleteRow(CGameDB& db, int row) {
    ui::ReportList& list = List(IDC_LIST);
    // at() throws if the row's data is not an index into the rows.
    const ItemListRow& item = m_storage->rows.at(list.GetItemData(row)).item;
    if (db.gameItem.DeleteItem(db, item.itemKey) != 0) {
        ShowLine(FormatText("Item key %lld delete error, stopped", SignedKey(item)), 1);
        return false;
    }
    // The name is read before the row is removed; the item stays in m_storage->rows.
    const std::string name = list.GetItemText(row, kNameColumn);
    list.DeleteItem(row);
    Record(kDeleteType,
           FormatText("Delete Item Name '%s', Key '%lld'", name.c_str(), SignedKey(item)),
           OpLogKind::kAll);
    return true;
}

void CFormStorageStorage::OnEdit() {
    ui::ReportList& list = List(IDC_LIST);
    if (!m_storage || list.GetSelectedCount() == 0) return;
    const ItemListRow& item = m_storage->rows.at(list.GetItemData(list.GetSelectedRows().front())).item;
    // When no item editor form is found, nothing opens.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(StorageWorld(), item.itemKey);
}
