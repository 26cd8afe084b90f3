// An edit that edits one list cell in place: it keeps the left edge it was given when the
// list moves it, and Enter hands the focus back to the list.
#pragma once

#include <string>

#include "platform/ui/editctrl.h"

class CInPlaceEdit {
public:
    explicit CInPlaceEdit(ui::EditCtrl& edit);

    void SetFixedX(int x);
    int FixedX() const { return m_x; }

    ui::EditCtrl& Edit() { return m_edit; }
    // The cell's text as it was when the edit began (the using page keeps it here).
    std::string m_strOriginal;

private:
    ui::EditCtrl& m_edit;
    int m_x = 0;
};
