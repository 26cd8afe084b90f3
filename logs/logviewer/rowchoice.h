// The row of a viewer's result list that a click or a key chooses: a click on the row number's
// column, past the rows, or on the cell chosen last chooses nothing, so that a second click on
// the same cell leaves what the first one showed.
#pragma once

#include "platform/ui/notify.h"

class CSortList;
namespace ui {
class ReportList;
}

class RowChoice {
public:
    // The row the click chose; -1 when it chose none.
    int Click(const ui::ReportList& list, const ui::Notify& notify);
    // The row the key moves to; -1 when the list has no such row.
    int Key(CSortList& sortList, ui::ReportList& list, ui::Key key);
    // The row chosen last; -1 when none since the last Reset.
    int Row() const { return m_row; }
    // Forgets the last cell, as when the rows are listed anew.
    void Reset() { m_row = m_column = -1; }

private:
    int m_row = -1;
    int m_column = -1;
};
