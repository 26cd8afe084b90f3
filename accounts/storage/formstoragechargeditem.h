// The storage viewer's second page: the account's charged (cash-shop) items, page by page as
// they are read; it only shows them.
#pragma once

#include "platform/ui/propertysheet.h"

struct ChargedItemPage;

class CFormStorageChargedItem : public ui::Page {
public:
    static constexpr int IDC_LIST = 1113, IDC_DELETE = 1147;

    CFormStorageChargedItem() : ui::Page("Charged Item") {}

    // Appends the page's rows; the first page of a read empties the list first.
    void AppendChargedItems(const ChargedItemPage& page);
    void Clear();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
};
