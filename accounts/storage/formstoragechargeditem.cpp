/*
 * Implements the charged item page: a report list filled from the rows of ChargedItemPage reads,
 * each row's packed date unpacked and its goods name looked up.
 */
#include "accounts/storage/formstoragechargeditem.h"

#include "foundation/data/gamedatatables.h"
#include "foundation/db/gamedbitem.h"
#include "foundation/db/timestamp.h"
#include "foundation/formattext.h"
#include "platform/ui/reportlist.h"

namespace {

using Page = CFormStorageChargedItem;

constexpr ui::ControlSpec kControls[] = {
    {Page::IDC_LIST, ui::Kind::ReportList, "", ui::Flag::MultiSelect | ui::Flag::Wide,
     "OrderNo,60;Code,60;Amount,50;Date,100;Name,200"},
    {Page::IDC_DELETE, ui::Kind::Button, "Delete", ui::Flag::Disabled | ui::Flag::NewRow},
};

// No field is zero-padded, so month 3, day 5, hour 9 and minute 7 show as "3-5(9:7)" after the
// year.
std::string DateText(std::uint32_t packed) {
    const Timestamp date = UnpackDateTime(packed);
    return FormatText("%u-%u-%u(%u:%u)", date.year, date.month, date.day, date.hour, date.minute);
}

}  // namespace

std::span<const ui::ControlSpec> CFormStorageChargedItem::ControlTable() const { return kControls; }

void CFormStorageChargedItem::Clear() {
    // Before the page's window exists there is no list to empty.
    if (IsCreated()) List(IDC_LIST).DeleteAllItems();
}

void CFormStorageChargedItem::AppendChargedItems(const ChargedItemPage& page) {
    if (!IsCreated()) return;
    ui::ReportList& list = List(IDC_LIST);
    // The flag marks the first page of a read; later pages arrive without it and are appended.
    if (page.flags & ChargedItemPage::kRunProcedure) list.DeleteAllItems();
    for (const ChargedItemRow& row : page.rows) {
        const int at = list.AddRow({std::to_string(row.orderNo), std::to_string(row.code),
                                    std::to_string(row.amount), DateText(row.date),
                                    GetGoodsName(row.code).value_or("")});
        // Each row's data is its own index in the list.
        list.SetItemData(at, static_cast<std::uintptr_t>(at));
    }
}
