// An edit whose background colour a form sets; the text then takes the inverse colour.
#pragma once

#include <cstdint>

#include "platform/ui/editctrl.h"

class CCustomEdit {
public:
    explicit CCustomEdit(ui::EditCtrl& edit) : m_edit(edit) {}

    void SetBkColor(std::uint32_t colour);
    void ResetColors();
    // Red, green and blue each taken from 255.
    static std::uint32_t Inverted(std::uint32_t colour);

    std::uint32_t TextColor() const { return m_textColor; }
    std::uint32_t BkColor() const { return m_bkColor; }

private:
    ui::EditCtrl& m_edit;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_bkColor = 0xFFFFFF;
    bool m_custom = false;
};
