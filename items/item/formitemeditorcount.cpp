#include "items/item/formitemeditorcount.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/itemlot.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/fieldtable.h"

namespace {

using Page = CFormItemEditorCount;
using Fields = ItemCountFields;

constexpr kit::Field<Fields> kFields[] = {
    kit::Number<&Fields::itemId>({Page::IDC_ITEM_ID, ui::Kind::NumberEdit, "Item ID :"}),
    {Page::IDC_GET, ui::Kind::Button, "Get", ui::Flag::Default},
    kit::Number<&Fields::count>({Page::IDC_COUNT, ui::Kind::Edit,
                                 "The number of item :", ui::Flag::ReadOnly | ui::Flag::NewRow}),
    {Page::IDC_HOLDERS, ui::Kind::ReportList, "",
     ui::Flag::NoHeader | ui::Flag::NewRow | ui::Flag::Wide},
};

const kit::FieldTable<Fields>& FieldRows() {
    static const kit::FieldTable<Fields> table{kFields};
    return table;
}

constexpr MsgRow kNotConnectedRow = 340;

}  // namespace

CFormItemEditorCount::CFormItemEditorCount(ConsoleContext& console, ItemEditorHost& host)
    : ui::Page("Count"), m_console(console), m_host(host) {}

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
    List(IDC_HOLDERS).InsertColumn(0, "", ui::Align::Left, 200);
    UpdateData(false);
}

void CFormItemEditorCount::ShowLine(const std::string& line, int warn) {
    m_console.messages.AddMessage(line, warn);
}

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

std::optional<std::uint32_t> CFormItemEditorCount::ItemClass() {
    // The item table is indexed by 16 bits: a larger id would read another item's class.
    if (m_fields.itemId > kHighestItemId) {
        ShowLine(FormatText("FAIL - Item ID %u is above %u.", m_fields.itemId, kHighestItemId), 1);
        return std::nullopt;
    }
    const std::optional<std::uint32_t> itemClass = GetItemClass(m_fields.itemId);
    if (!itemClass)
        ShowLine(FormatText("FAIL - Item ID %u is not in the item table.", m_fields.itemId), 1);
    return itemClass;
}

void CFormItemEditorCount::Forget() {
    m_fields = {};
    m_pagedItem.reset();
    m_nextPage = m_lastPage = 0;
    List(IDC_HOLDERS).DeleteAllItems();
    UpdateData(false);
}

void CFormItemEditorCount::OnBnClickedGet() {
    m_host.ReadFields();
    if (!m_host.AttachCharDB()) {
        m_console.messages.AddMessage(m_console.texts.Msg.GetText(kNotConnectedRow), 1);
        return;
    }
    if (!UpdateData(true)) return;
    const std::optional<std::uint32_t> itemClass = ItemClass();
    if (!itemClass) return;
    // Forgotten first: emptying the list moves its scroll position, which asks for a page.
    m_pagedItem.reset();
    m_nextPage = m_lastPage = 0;
    List(IDC_HOLDERS).DeleteAllItems();
    CGameDB& db = m_host.CharDB();
    std::uint32_t count = 0;
    if (!db.item.p_Item_GetNumOfItem_AllUser(db, m_fields.itemId, QuantityKind(*itemClass),
                                             count)) {
        m_fields.count = -1;
        ShowLine(FormatText("FAIL - The items of ID %u could not be counted.", m_fields.itemId), 1);
    } else {
        m_fields.count = count;
        m_pagedItem = m_fields.itemId;
        ReadNextPage();
    }
    UpdateData(false);
}

void CFormItemEditorCount::OnLvnEndScrollList() {
    if (!List(IDC_HOLDERS).IsScrolledToEnd() || !m_pagedItem || m_nextPage > m_lastPage) return;
    ReadNextPage();
}

void CFormItemEditorCount::ReadNextPage() {
    OwnerListPage page;
    page.itemId = *m_pagedItem;
    page.page = static_cast<std::uint16_t>(m_nextPage);
    if (!m_host.AttachCharDB() || !m_host.CharDB().GetItemOwnerList(page)) {
        ShowLine(FormatText("FAIL - Page %d of the holders of item ID %u could not be read.",
                            m_nextPage, page.itemId),
                 1);
        return;
    }
    ++m_nextPage;
    m_lastPage = static_cast<std::int16_t>(page.lastPage);
    ui::ReportList& list = List(IDC_HOLDERS);
    for (int n = 0; n < page.count; ++n)
        list.InsertItem(
            n, FormatText("%d", static_cast<int>(page.owners[static_cast<std::size_t>(n)])));
}
