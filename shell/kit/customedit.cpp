/*
 * Colours a wrapped edit control: a custom background gets its channel-wise inverse as the text
 * colour, and a reset returns both to the system window colours.
 */
#include "shell/kit/customedit.h"

#include "platform/ui/colors.h"

std::uint32_t CCustomEdit::Inverted(std::uint32_t colour) {
    return ui::Rgb(255 - ui::RedOf(colour), 255 - ui::GreenOf(colour), 255 - ui::BlueOf(colour));
}

void CCustomEdit::SetBkColor(std::uint32_t colour) {
    m_bkColor = colour;
    m_textColor = Inverted(colour);
    m_custom = true;
    m_edit.SetColors(m_textColor, m_bkColor);
}

void CCustomEdit::ResetColors() {
    m_textColor = ui::SystemColor(ui::SysColor::WindowText);
    m_bkColor = ui::SystemColor(ui::SysColor::Window);
    m_custom = false;
    m_edit.ResetColors();
}
