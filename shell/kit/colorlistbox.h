// A list box whose items carry their text colour as item data (0: the system colours).
#pragma once

#include <cstdint>

#include "platform/ui/listboxctrl.h"

class CColorListBox {
public:
    // Draws the list box's items by the colour rule from now on.
    explicit CColorListBox(ui::ListBoxCtrl& box);

    ui::ListBoxCtrl& Box() { return m_box; }
    // The colour an item's text is drawn in: its own (inverted when selected) or, with data
    // 0, the system's; grey while the list is disabled.
    static std::uint32_t TextColor(std::uintptr_t data, bool selected, bool enabled);

private:
    ui::ListBoxCtrl& m_box;
};
