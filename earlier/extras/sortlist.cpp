/*
 * Fills a combo box from one ";"-separated string, pairing each added entry with integer item
 * data.
 */
#include "earlier/extras/sortlist.h"

#include <string>
#include <vector>

namespace Earlier {

int CSortList::FillComboBoxWithData(ui::ComboCtrl& combo, std::string_view items,
                                    std::span<const int> values) {
    combo.ResetContent();
    std::vector<std::string> pieces;
    Split(items, &pieces, ';');
    int result = 0;
    for (std::size_t position = 0; position < pieces.size(); ++position) {
        const int index = combo.AddString(pieces[position]);
        // A failed add's negative index sets the sign bit, so a negative result means some add
        // failed.
        result |= index;
        if (index < 0) continue;
        // Data follows the piece's position, not the combo index: "a;b;c" with values {10, 20}
        // gives 10, 20 and 2.
        const auto data = position < values.size() ? static_cast<std::uintptr_t>(values[position])
                                                   : static_cast<std::uintptr_t>(position);
        combo.SetItemData(index, data);
    }
    return result;
}

}  // namespace Earlier
