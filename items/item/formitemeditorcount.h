// The item editor's holder count page: how many of an item all users of the world hold, and
// the numbers of its holders, read page by page as the operator scrolls the list to its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "items/item/itemeditorhost.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/loaded.h"
#include "shell/kit/operatorpage.h"

struct ItemCountFields {
    std::uint32_t itemId = 0;
    std::int64_t count = 0;
};

class CFormItemEditorCount : public kit::OperatorPage {
public:
    static constexpr int IDC_GET = 1, IDC_ITEM_ID = 1583, IDC_COUNT = 1581, IDC_HOLDERS = 1564;
    static constexpr std::uint32_t kHighestItemId = 0xFFFF;

    CFormItemEditorCount(ConsoleContext& console, ItemEditorHost& host);

    // The quantity kind the count procedure takes for an item class.
    static std::uint16_t QuantityKind(std::uint32_t itemClass);

    void OnBnClickedGet();
    // Shows no count and no holder.
    void ForgetOperatorWork() override;
    void OnLvnEndScrollList();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // The class of the typed item id; nothing when the item table has no such id.
    std::optional<std::uint32_t> ItemClass() const;
    // Reads the next page of the counted item and puts its holders above the rows; a page that
    // cannot be read is asked for again at the next scroll.
    void ReadNextPage();
    void ForgetPages();

    ItemEditorHost& m_host;
    ItemCountFields m_fields;
    // The item whose holders the list shows, with the world it was counted in; none before a
    // count.
    kit::Loaded<std::uint32_t> m_pagedItem;
    int m_nextPage = 0;
    int m_lastPage = 0;
};
