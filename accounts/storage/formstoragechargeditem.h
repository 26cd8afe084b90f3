// The storage viewer's second page: the account's charged (cash-shop) items, page by page as
// they are read; it only shows them.
#pragma once

#include "shell/kit/operatorpage.h"

struct ChargedItemPage;

class CFormStorageChargedItem : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1113, IDC_DELETE = 1147;

    explicit CFormStorageChargedItem(ConsoleContext& console)
        : OperatorPage("Charged Item", console) {}

    // Appends the page's rows; the first page of a read empties the list first.
    void AppendChargedItems(const ChargedItemPage& page);
    void Clear();
    void ForgetOperatorWork() override { Clear(); }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
};
