// The colour list box as the earlier edition has it: items added or inserted with their
// colour, and an item's colour changed in place.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/kit/colorlistbox.h"

namespace Earlier {

class CColorListBox : public ::CColorListBox {
public:
    using ::CColorListBox::CColorListBox;

    // The new item's index (negative when it was not added).
    int AddColorString(std::string_view text, std::uint32_t colour);
    int InsertString(int index, std::string_view text);
    int InsertColorString(int index, std::string_view text, std::uint32_t colour);
    // Redraws the list at once.
    void SetItemColor(int index, std::uint32_t colour);
};

}  // namespace Earlier
