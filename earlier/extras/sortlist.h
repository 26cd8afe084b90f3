// The list helper as the earlier edition has it: it also fills a combo box whose entries
// carry item data.
#pragma once

#include <span>
#include <string_view>

#include "shell/kit/sortlist.h"

namespace Earlier {

class CSortList : public ::CSortList {
public:
    // Empties the combo and adds every non-empty ";"-separated piece in order; each entry's
    // item data is the value at its position in values or, past their end, the position
    // itself. The OR of the add results.
    int FillComboBoxWithData(ui::ComboCtrl& combo, std::string_view items,
                             std::span<const int> values = {});
};

}  // namespace Earlier
