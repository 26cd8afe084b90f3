/*
 * Lists the loaded character's items, one row per item, filtered by storage type through a View
 * All box and one box per storage type, whose states are kept in m_showType. ShowItems hands in
 * the list, OnFilter reads the boxes and rebuilds the rows, and each row's item data holds the
 * item's index, so sorting and the actions find the right item. Edit and Create go to the item
 * editor form in the loaded world. Delete removes the selected items through the shared row
 * deleter and reloads the character. The Edit, Create and Delete buttons follow the operator's
 * item authority.
 */
#include "accounts/chareditor/formchareditoritem.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/itemstorage.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/formhelpers.h"
#include "shell/kit/itemopener.h"
#include "shell/kit/itemrowdelete.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

namespace {

using Page = CFormCharEditorItem;
using ui::Flag::Disabled;
using ui::Flag::NewRow;

// A filter box and the storage type it shows.
struct TypeBox {
    int id;
    const char* label;
    int type;
};
// Each box switches one storage type in m_showType. Types with no box here (5, 6, 10, 11 and 15 to
// 17) show only while View All is checked.
constexpr TypeBox kTypeBoxes[] = {
    {Page::IDC_EQUIP, "&Equip", 8},
    {Page::IDC_INVEN, "&Inven", 9},
    {Page::IDC_GUILD, "&Guild", 4},
    {Page::IDC_QUEST, "&Quest", 7},
    {Page::IDC_EMBLEM, "Em&blem", 1},
    {Page::IDC_SEA_WAR, "Sea &War", 0},
    {Page::IDC_REWARD, "&Reward Storage", 2},
    {Page::IDC_MH_SKIN, "MiniHouse &Skin", 12},
    {Page::IDC_MH_FURNITURE, "MiniHouse &Furnifure", 3},
    {Page::IDC_MH_ACCESSORY, "&MiniHouse Accessory", 13},
    {Page::IDC_MH_TILE, "MiniHouse &TileAll", 14},
};

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_VIEW_ALL, ui::Kind::Check, "View &All"},
    {Page::IDC_EQUIP, ui::Kind::Check, "&Equip"},
    {Page::IDC_INVEN, ui::Kind::Check, "&Inven"},
    {Page::IDC_GUILD, ui::Kind::Check, "&Guild"},
    {Page::IDC_QUEST, ui::Kind::Check, "&Quest"},
    {Page::IDC_EMBLEM, ui::Kind::Check, "Em&blem"},
    {Page::IDC_SEA_WAR, ui::Kind::Check, "Sea &War", NewRow},
    {Page::IDC_REWARD, ui::Kind::Check, "&Reward Storage"},
    {Page::IDC_MH_SKIN, ui::Kind::Check, "MiniHouse &Skin"},
    {Page::IDC_MH_FURNITURE, ui::Kind::Check, "MiniHouse &Furnifure", NewRow},
    {Page::IDC_MH_ACCESSORY, ui::Kind::Check, "&MiniHouse Accessory"},
    {Page::IDC_MH_TILE, ui::Kind::Check, "MiniHouse &TileAll"},
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide | NewRow,
     "No.,30;Name(ID),100;Storage Type,100;Storage Pos,100;Key,140"},
    {Page::IDC_EDIT, ui::Kind::Button, "Edit", Disabled | NewRow},
    {Page::IDC_CREATE, ui::Kind::Button, "Create", Disabled},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", Disabled},
};
constexpr int kWriteIds[] = {Page::IDC_EDIT, Page::IDC_CREATE, Page::IDC_DELETE};
constexpr int kNameColumn = 1;

constexpr int kLastType = CFormCharEditorItem::kTypes - 1;

// Every storage type above 17 shares the last slot: type 20 is filtered and named as type 17.
int ShownType(std::uint8_t storageType) {
    return storageType > kLastType ? kLastType : storageType;
}

// Items without a display name show a fixed text instead of their name and ID.
std::string NameText(const ItemRecord& item) {
    const auto name = GetItemDisplayName(item.nItemID);
    if (!name) return "No Item Information.";
    return FormatText("%s(%d)", name->c_str(), static_cast<std::int32_t>(item.nItemID));
}

long long SignedKey(const ItemRecord& item) { return static_cast<long long>(item.nItemKey); }

}  // namespace

CFormCharEditorItem::CFormCharEditorItem(ConsoleContext& console, CharEditorHost& host)
    : OperatorPage("Item", console), m_host(host) {}

std::string CFormCharEditorItem::EquipPositionText(int position) {
    const std::string name(storage::EquipSlotName(static_cast<unsigned>(position)));
    return FormatText("%03d-%-18s", position, name.c_str());
}

std::span<const ui::ControlSpec> CFormCharEditorItem::ControlTable() const { return kControls; }

void CFormCharEditorItem::DoDataExchange(ui::DataExchange& dx) {
    dx.Check(IDC_VIEW_ALL, m_viewAll);
    for (const TypeBox& box : kTypeBoxes) {
        // Each box is exchanged with the m_showType entry of its type in both directions: on
        // reading, the box's state is stored, and on writing, the stored state is shown.
        bool shown = m_showType[static_cast<std::size_t>(box.type)];
        dx.Check(box.id, shown);
        m_showType[static_cast<std::size_t>(box.type)] = shown;
    }
}

void CFormCharEditorItem::ConnectHandlers() {
    On(IDC_VIEW_ALL, ui::Event::Clicked, &CFormCharEditorItem::OnFilter);
    for (const TypeBox& box : kTypeBoxes)
        On(box.id, ui::Event::Clicked, &CFormCharEditorItem::OnFilter);
    On(IDC_EDIT, ui::Event::Clicked, &CFormCharEditorItem::OnEdit);
    // Opening an item writes nothing, so the double-click works for every level.
    On(IDC_LIST, ui::Event::DblClick, &CFormCharEditorItem::OnEdit);
    On(IDC_CREATE, ui::Event::Clicked, &CFormCharEditorItem::OnCreate);
    On(IDC_DELETE, ui::Event::Clicked, &CFormCharEditorItem::OnDelete);
    On(IDC_LIST, ui::Event::ColumnClick,
       [this](const ui::Notify& notify) { m_sorter.SortColumn(List(IDC_LIST), notify.column); });
}

void CFormCharEditorItem::OnInitDialog() {
    // The boxes are set from the members first. The rows are then built and the write buttons
    // enabled, which EnableWrites can only do once the page exists.
    UpdateData(false);
    ShowRows();
    EnableWrites();
}

void CFormCharEditorItem::ApplyOperatorLevel(std::uint8_t level) {
    // Write access comes from the authority table's character item entry for this level, not from
    // MayWriteUngated.
    m_mayWrite = Console().authority.Allows(MenuAuthorityTable::kCharacterItem, level);
    EnableWrites();
}

void CFormCharEditorItem::EnableWrites() {
    if (!IsCreated()) return;
    for (int id : kWriteIds) EnableItem(id, m_mayWrite);
}

void CFormCharEditorItem::ShowItems(const CharacterItemList* items) {
    m_items = items;
    // Before the page exists the list is only kept, and OnInitDialog shows it.
    if (IsCreated()) ShowRows();
}

void CFormCharEditorItem::OnFilter() {
    // Reading the boxes first makes the rebuild use the state just clicked.
    UpdateData(true);
    ShowRows();
}

void CFormCharEditorItem::ShowRows() {
    ui::ReportList& list = List(IDC_LIST);
    list.DeleteAllItems();
    if (!m_items) return;
    for (std::size_t i = 0; i < m_items->rows.size(); ++i) {
        const ItemRecord& item = m_items->rows[i];
        const int type = ShownType(item.nStorageType);
        // While View All is checked, every item is listed whatever its type.
        if (!m_viewAll && !m_showType[static_cast<std::size_t>(type)]) continue;
        // Equipped items show their slot name after the position, and other items show the
        // position alone, both as three digits.
        const std::string position = type == storage::kEquipped ? EquipPositionText(item.nStorage)
                                                       : FormatText("%03d", item.nStorage);
        // The number column is the item's 0-based index in the given list, so filtered-out items
        // leave gaps in the numbering.
        const int row =
            list.AddRow({FormatText("%3d", static_cast<int>(i)), NameText(item),
                         GetStorageTypeName(type), position, std::to_string(SignedKey(item))});
        // The row names its item, so that a sort keeps every row with its own item.
        list.SetItemData(row, i);
    }
}

void CFormCharEditorItem::OnEdit() {
    const ui::ReportList& list = List(IDC_LIST);
    if (!m_items || list.GetSelectedCount() == 0) return;
    // Only the first selected row is opened, and at() throws rather than reading past the list.
    const ItemRecord& item = m_items->rows.at(list.GetItemData(list.GetSelectedRows().front()));
    // The items are the loaded character's, in its world.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->OpenItem(m_host.LoadedWorld(), item.nItemKey);
}

void CFormCharEditorItem::OnCreate() {
    if (!m_items) return;
    // A new item is made for the character whose list is shown, in the loaded world.
    if (auto* editor = ToolFormOf<ItemOpener>(ToolKey::kItemEditor))
        editor->CreateItemFor(m_host.LoadedWorld(), m_items->charNo);
}

void CFormCharEditorItem::OnDelete() {
    ui::ReportList& list = List(IDC_LIST);
    if (!m_items || !kit::ConfirmDeleteSelected(*this, list)) return;
    CGameDB* db = m_host.LoadedCharDB();
    if (!db) return;
    const kit::World world = m_host.LoadedWorld();
    // The deleter gets the name column for its texts, a way from each row to its item key through
    // the item data, and a maker of action records bound to the world read above.
    const kit::ItemRows rows{
        list, kNameColumn,
        [this, &list](int row) { return m_items->rows.at(list.GetItemData(row)).nItemKey; },
        [this, world](std::string text) {
            return m_host.ActionRecord(world, kDeleteType, std::move(text));
        }};
    const int deleted = kit::DeleteSelectedItems(Console(), *db, rows);
    // The reload refreshes the list whatever the count.
    m_host.ReloadCharacter();
    ShowLine(FormatText("%d item(s) deleted ok.", deleted));
}
