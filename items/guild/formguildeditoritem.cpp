/*
 * Lists the loaded guild's storage items and passes Create and Edit to the item editor tool form,
 * while Delete goes through the kit's row-deletion helper. ShowItems keeps a copy of the rows in
 * m_storage and tags each list row with its index there. OnEdit and OnDelete use that tag to map a
 * selected list row back to its itemKey. OnDelete writes to the character database of the loaded
 * guild's world, records each deletion with the host's action record, then reloads the guild so
 * every page shows the new storage.
 */
#include "items/guild/formguildeditoritem.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/itemopener.h"
#include "shell/kit/itemrowdelete.h"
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
// The column OnDelete hands to kit::ItemRows; index 1 is the Name(ID) column of the list in
// kControls.
constexpr int kNameColumn = 1;

// Gives the display name followed by the item id in parentheses; an item 2045 with no display name
// shows as "No Item Information.(2045)".
std::string NameText(const ItemListRow& item) {
    const auto name = GetItemDisplayName(item.itemId);
    return FormatText("%s(%d)", name ? name->c_str() : "No Item Information.",
                      static_cast<std::int32_t>(item.itemId));
}

// The Key column shows itemKey after conversion to long long, so it is printed as a signed number.
long long SignedKey(const ItemListRow& item) { return static_cast<long long>(item.itemKey); }

}  // namespace

CFormGuildEditorItem::CFormGuildEditorItem(ConsoleContext& console, GuildEditorHost& host)
    : OperatorPage("Item", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormGuildEditorItem::ControlTable() const { return kControls; }

void CFormGuildEditorItem::ConnectHandlers() {
    On(IDC_CREATE, ui::Event::Clicked, &CFormGuildEditorItem::OnCreate);
    On(IDC_EDIT, ui::Event::Clicked, &CFormGuildEditorItem::OnEdit);
    On(IDC_DELETE, ui::Event::Clicked, &CFormGuildEditorItem::OnDelete);
}

void CFormGuildEditorItem::ShowItems(const GuildItemList& storage) {
    m_storage = storage;
    // The copy above is kept even while the page has no window; only the list drawing is skipped.
    if (!IsCreated()) return;
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    for (std::size_t n = 0; n < m_storage.rows.size(); ++n) {
        const ItemListRow& item = m_storage.rows[n];
        const int row =
            list.AddRow({FormatText("%3d", static_cast<int>(n)), NameText(item),
                         GetStorageTypeName(item.storageType), FormatText("%03d", item.slot),
                         std::to_string(SignedKey(item))});
        // The item data is the row's index in m_storage. OnEdit and OnDelete look it up with at(),
        // so a stale index throws std::out_of_range rather than reading past the end.
        list.SetItemData(row, n);
    }
}

void CFormGuildEditorItem::OnCreate() {
    const kit::Loaded<GuildRecord>& guild = m_host.Guild();
    // A guildNo of 0 stops Create, so new items are made only for a loaded guild number.
    if (guild.record.guildNo == 0) return;
    // Nothing happens when no item editor tool form is found.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->CreateItemFor(guild.world, guild.record.guildNo);
}

void CFormGuildEditorItem::OnEdit() {
    ui::ReportList& list = List(IDC_LIST);
    if (list.GetSelectedCount() == 0) return;
    // Only the first selected row is opened, even when several are selected.
    const ItemListRow& item = m_storage.rows.at(list.GetItemData(list.GetSelectedRows().front()));
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(m_host.Guild().world, item.itemKey);
}

void CFormGuildEditorItem::OnDelete() {
    ui::ReportList& list = List(IDC_LIST);
    // Stops unless the operator confirms deleting the selected rows.
    if (!kit::ConfirmDeleteSelected(*this, list)) return;
    // The items are the loaded guild's, in its world.
    const kit::World world = m_host.Guild().world;
    CGameDB* db = m_host.CharDB(world);
    if (!db) return;
    const kit::ItemRows rows{
        list, kNameColumn,
        [this, &list](int row) { return m_storage.rows.at(list.GetItemData(row)).itemKey; },
        [this, world](std::string text) {
            return m_host.ActionRecord(world, kDeleteType, std::move(text));
        }};
    const int deleted = kit::DeleteSelectedItems(Console(), *db, rows);
    // Reloads after deleting, so the list is refilled from what the database now holds. The count
    // reported is the one DeleteSelectedItems returned.
    m_host.LoadGuild();
    ShowLine(FormatText("%d item(s) deleted ok.", deleted));
}
