/*
 * Counts how many of one item all users of the chosen world hold, and lists the holders' numbers
 * one page at a time. Get reads the typed id and turns the item's class into the quantity kind the
 * count procedure takes. On success it remembers the item and its world in m_pagedItem and reads
 * the first page. Later pages come only from the list's end-of-scroll event, until the next page
 * number passes the last page the database reported. m_nextPage, m_lastPage and m_pagedItem are
 * shared by Get, the scroll handler and ForgetPages, so they must be cleared together.
 */
#include "items/item/formitemeditorcount.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/itemlot.h"
#include "foundation/script/texttable.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = CFormItemEditorCount;
using Fields = ItemCountFields;

// The id is a number edit bound to itemId, and the count is a read-only edit bound to count. The
// holder list has no header and gets its single column in OnInitDialog.
constexpr kit::Field<Fields> kFields[] = {
    kit::Number<&Fields::itemId>({Page::IDC_ITEM_ID, ui::Kind::NumberEdit, "Item ID :"}),
    {Page::IDC_GET, ui::Kind::Button, "Get", ui::Flag::Default},
    kit::Number<&Fields::count>({Page::IDC_COUNT, ui::Kind::Edit,
                                 "The number of item :", ui::Flag::ReadOnly | ui::Flag::NewRow}),
    {Page::IDC_HOLDERS, ui::Kind::ReportList, "",
     ui::Flag::NoHeader | ui::Flag::NewRow | ui::Flag::Wide},
};

// Built once on first use and shared by ControlTable and DoDataExchange, so the controls created
// and the fields exchanged always come from the same rows.
const kit::FieldTable<Fields>& FieldRows() {
    static const kit::FieldTable<Fields> table{kFields};
    return table;
}

constexpr MsgRow kNotConnectedRow = 340;

}  // namespace

CFormItemEditorCount::CFormItemEditorCount(ConsoleContext& console, ItemEditorHost& host)
    : OperatorPage("Count", console), m_host(host) {}

std::span<const ui::ControlSpec> CFormItemEditorCount::ControlTable() const {
    return FieldRows().Controls();
}

void CFormItemEditorCount::DoDataExchange(ui::DataExchange& dx) {
    FieldRows().Exchange(dx, m_fields);
}

void CFormItemEditorCount::ConnectHandlers() {
    On(IDC_GET, ui::Event::Clicked, &CFormItemEditorCount::OnBnClickedGet);
    On(IDC_HOLDERS, ui::Event::EndScroll, &CFormItemEditorCount::OnLvnEndScrollList);
}

void CFormItemEditorCount::OnInitDialog() {
    // The 200-pixel column is the only column, so each row is one holder number.
    List(IDC_HOLDERS).InsertColumn(0, "", ui::Align::Left, 200);
    UpdateData(false);
}

// Several lots share a kind: Word and KingdomQuestStep both give 2. An item class whose lot is
// None gives 0.
std::uint16_t CFormItemEditorCount::QuantityKind(std::uint32_t itemClass) {
    switch (LotOfItemClass(itemClass)) {
        case ItemLot::Byte:
            return 1;
        case ItemLot::Word:
        case ItemLot::KingdomQuestStep:
            return 2;
        case ItemLot::Dword:
            return 3;
        case ItemLot::QuestWord:
            return 300;
        case ItemLot::Amount:
            return 4;
        case ItemLot::None:
            break;
    }
    return 0;
}

// The item table is indexed by 16 bits: a larger id would read another item's class, and is
// no item of the table.
std::optional<std::uint32_t> CFormItemEditorCount::ItemClass() const {
    if (m_fields.itemId > kHighestItemId) return std::nullopt;
    return GetItemClass(m_fields.itemId);
}

// Zeroes the id and the count, drops any paging, then pushes the zeros back into the controls.
void CFormItemEditorCount::ForgetOperatorWork() {
    m_fields = {};
    ForgetPages();
    UpdateData(false);
}

// Forgotten before the rows: emptying the list moves its scroll position, which asks for a
// page.
void CFormItemEditorCount::ForgetPages() {
    m_pagedItem = {};
    m_nextPage = m_lastPage = 0;
    List(IDC_HOLDERS).DeleteAllItems();
}

// The connection is checked before the form is read, so a missing database shows its row even when
// the typed id is bad. An id beyond the item table returns before ForgetPages, so the previous
// count and holders stay on screen.
void CFormItemEditorCount::OnBnClickedGet() {
    const kit::World world = m_host.ChosenWorld();
    CGameDB* db = m_host.CharDB(world);
    if (!db) {
        ShowRow(kNotConnectedRow, 1);
        return;
    }
    if (!UpdateData(true)) return;
    const std::optional<std::uint32_t> itemClass = ItemClass();
    if (!itemClass) return;
    // Cleared before counting, so a failed count leaves no holders of an earlier item in the list.
    ForgetPages();
    std::uint32_t count = 0;
    if (!db->item.p_Item_GetNumOfItem_AllUser(*db, m_fields.itemId, QuantityKind(*itemClass),
                                              count)) {
        // A failed procedure shows -1 in the count field. m_pagedItem stays empty, so scrolling
        // reads nothing.
        m_fields.count = -1;
    } else {
        m_fields.count = count;
        m_pagedItem = {m_fields.itemId, world};
        ReadNextPage();
    }
    UpdateData(false);
}

void CFormItemEditorCount::OnLvnEndScrollList() {
    // Reads only at the list's end, after a successful count, and while pages remain. For example,
    // if the first read reports lastPage 2, pages 1 and 2 follow; m_nextPage then becomes 3, which
    // is greater than 2, so paging stops.
    if (!List(IDC_HOLDERS).IsScrolledToEnd() || !m_pagedItem.IsLoaded() || m_nextPage > m_lastPage)
        return;
    ReadNextPage();
}

// The holders are read from the world the item was counted in. A page that cannot be read
// keeps its number, so the next scroll asks for it again instead of passing its holders by.
void CFormItemEditorCount::ReadNextPage() {
    OwnerListPage page;
    page.itemId = m_pagedItem.record;
    page.page = static_cast<std::uint16_t>(m_nextPage);
    CGameDB* db = m_host.CharDB(m_pagedItem.world);
    if (!db || !db->GetItemOwnerList(page)) return;
    // Advanced only after a good read. m_lastPage is refreshed from every page, so the database's
    // latest figure decides when paging ends.
    ++m_nextPage;
    m_lastPage = static_cast<std::int16_t>(page.lastPage);
    ui::ReportList& list = List(IDC_HOLDERS);
    // Inserting at index n keeps the page's own order at the top of the list.
    for (int n = 0; n < page.count; ++n)
        list.InsertItem(
            n, FormatText("%d", static_cast<int>(page.owners[static_cast<std::size_t>(n)])));
}
