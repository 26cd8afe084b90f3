/*
 * Installs a static rule on a list box that takes each item's data as its text colour.
 */
#include "shell/kit/colorlistbox.h"

#include "platform/ui/colors.h"
#include "shell/kit/customedit.h"

CColorListBox::CColorListBox(ui::ListBoxCtrl& box) : m_box(box) { m_box.SetTextColorRule(&TextColor); }

std::uint32_t CColorListBox::TextColor(std::uintptr_t data, bool selected, bool enabled) {
    const auto colour = static_cast<std::uint32_t>(data);
    if (selected)
        return colour == 0 ? ui::SystemColor(ui::SysColor::HighlightText) : CCustomEdit::Inverted(colour);
    // Selection is checked first, so a selected item never turns grey.
    if (!enabled) return ui::SystemColor(ui::SysColor::GrayText);
    return colour == 0 ? ui::SystemColor(ui::SysColor::WindowText) : colour;
}
