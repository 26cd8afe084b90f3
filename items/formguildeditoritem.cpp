/*
 * Implements the guild editor's item page. ShowItems copies the guild's storage and lists one row
 * per item, with each row's position in m_storage.rows as its item data. Create and Edit pass the
 * world and the guild number or item key to the item editor tool form, when one exists. Delete
 * removes the selected items from the character database one at a time and logs each. It then
 * rereads the guild, so the list shows what is stored.
 */
#include "items/formguildeditoritem.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/formitemdelete.h"
#include "shell/kit/itemopener.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

namespace {

using Page = CFormGuildEditorItem;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::Wide,
     "No.,30;Name(ID),100;Storage Type,100;Storage Pos,100;Key,140"},
    {Page::IDC_CREATE, ui::Kind::Button, "Create", ui::Flag::NewRow},
    {Page::IDC_EDIT, ui::Kind::Button, "Edit"},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete"},
};
// The list column holding the name text, which is read back for the delete record.
constexpr int kNameColumn = 1;

std::string NameText(const ItemListRow& item) {
    const auto name = GetItemDisplayName(item.itemId);
    // An item id without display data still shows its id, for example "No Item
    // Information.(1234)".
    return FormatText("%s(%d)", name ? name->c_str() : "No Item Information.",
                      static_cast<std::int32_t>(item.itemId));
}

// The key is shown and logged as the same signed value, so the list and the log agree.
long long SignedKey(const ItemListRow& item) { return static_cast<long long>(item.itemKey); }

}  // namespace

CFormGuildEditorItem::CFormGuildEditorItem(ConsoleContext& console, GuildEditorHost& host)
    : ui::Page("Item"), m_console(console), m_host(host) {}

std::span<const ui::ControlSpec> CFormGuildEditorItem::ControlTable() const { return kControls; }

void CFormGuildEditorItem::ConnectHandlers() {
    On(IDC_CREATE, ui::Event::Clicked, &CFormGuildEditorItem::OnCreate);
    On(IDC_EDIT, ui::Event::Clicked, &CFormGuildEditorItem::OnEdit);
    On(IDC_DELETE, ui::Event::Clicked, &CFormGuildEditorItem::OnDelete);
}

void CFormGuildEditorItem::ApplyOperatorLevel(std::uint8_t level) {
    // Only Delete depends on the operator's authority; Create and Edit are never disabled here.
    EnableItem(IDC_DELETE, m_console.authority.Allows(MenuAuthorityTable::kCharacterBase, level));
}

void CFormGuildEditorItem::ShowItems(const GuildItemList& storage) {
    m_storage = storage;
    if (!IsCreated()) return;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    // The row number is padded with spaces, so 5 shows as "  5", and the slot with zeros, so 7
    // shows as "007".
    for (std::size_t n = 0; n < m_storage.rows.size(); ++n) {
        const ItemListRow& item = m_storage.rows[n];
        const int row =
            list.AddRow({FormatText("%3d", static_cast<int>(n)), NameText(item),
                         GetStorageTypeName(item.storageType), FormatText("%03d", item.slot),
                         std::to_string(SignedKey(item))});
        // The item data is the index into m_storage.rows, which stays valid while rows are removed
        // from the list.
        list.SetItemData(row, n);
    }
}

void CFormGuildEditorItem::OnCreate() {
    const std::uint32_t guildNo = m_host.Guild().guildNo;
    if (guildNo == 0) return;
    // Nothing happens when no item editor tool form is found, and likewise in OnEdit.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->CreateGuildItem(m_host.WorldIndex(), guildNo);
}

void CFormGuildEditorItem::OnEdit() {
    ui::ReportList& list = List(IDC_LIST);
    if (list.GetSelectedCount() == 0) return;
    // Only the first selected row is opened, found through its item data in the copied storage.
    const ItemListRow& item = m_storage.rows.at(list.GetItemData(list.GetSelectedRows().front()));
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(m_host.WorldIndex(), item.itemKey);
}

void CFormGuildEditorItem::OnDelete() {
    ui::ReportList& list = List(IDC_LIST);
    const int selected = list.GetSelectedCount();
    if (selected == 0) return;
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", selected);
    // A dialog result of 2 ends without deleting, as does a failed database connection.
    if (confirm.DoModal(this) == 2 || !m_host.ConnectGameDB()) return;
    CGameDB& db = m_host.CharDB();
    // Each round takes the first row still selected, so a failure leaves the rest selected.
    int deleted = 0;
    while (list.GetSelectedCount() > 0 && DeleteRow(db, list.GetSelectedRows().front())) ++deleted;
    // The guild is reread whatever the outcome, so the list and the storage show what the database
    // now holds.
    m_host.LoadGuild();
    m_console.messages.AddMessage(FormatText("%d item(s) deleted ok.", deleted), 0);
}

bool CFormGuildEditorItem::DeleteRow(CGameDB& db, int row) {
    ui::ReportList& list = List(IDC_LIST);
    const ItemListRow& item = m_storage.rows.at(list.GetItemData(row));
    const long long key = SignedKey(item);
    // DeleteItem returns 0 on success; any other value stops the loop and leaves that row
    // selected.
    if (db.gameItem.DeleteItem(db, item.itemKey) != 0) {
        m_console.messages.AddMessage(FormatText("Item key %lld delete error, stopped", key), 1);
        return false;
    }
    // The name is read before the row is removed, because its text goes with the row.
    const std::string name = list.GetItemText(row, kNameColumn);
    list.DeleteItem(row);
    m_console.actions.Write(
        m_host.ActionRecord(kDeleteType,
                            FormatText("Delete Item Name '%s', Key '%lld'", name.c_str(), key)),
        OpLogKind::kAll);
    return true;
}
