/*
 * Stores each list item's colour as its item data, set only when an add or insert returns a
 * non-negative index.
 */
#include "earlier/extras/colorlistbox.h"

namespace Earlier {

int CColorListBox::AddColorString(std::string_view text, std::uint32_t colour) {
    const int index = Box().AddString(text);
    if (index >= 0) Box().SetItemData(index, colour);
    return index;
}

int CColorListBox::InsertString(int index, std::string_view text) {
    return Box().InsertString(index, text);
}

int CColorListBox::InsertColorString(int index, std::string_view text, std::uint32_t colour) {
    const int inserted = InsertString(index, text);
    if (inserted >= 0) SetItemColor(inserted, colour);
    return inserted;
}

// Redraws after storing, so InsertColorString repaints, while AddColorString, which stores the
// data directly, does not.
void CColorListBox::SetItemColor(int index, std::uint32_t colour) {
    Box().SetItemData(index, colour);
    Box().Redraw();
}

}  // namespace Earlier
