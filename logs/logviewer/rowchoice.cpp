/*
 * Keeps the last chosen cell so that Click can ignore repeats. Key moves through the sort list's
 * key handling and writes straight into the stored row.
 */
#include "logs/logviewer/rowchoice.h"

#include "platform/ui/reportlist.h"
#include "shell/kit/sortlist.h"

int RowChoice::Click(const ui::ReportList& list, const ui::Notify& notify) {
    if (notify.row < 0 || notify.row >= list.GetItemCount() || notify.column <= 0 ||
        (notify.row == m_row && notify.column == m_column))
        return -1;
    m_row = notify.row;
    m_column = notify.column;
    return m_row;
}

int RowChoice::Key(CSortList& sortList, ui::ReportList& list, ui::Key key) {
    // The row is stored even when it is out of range; only the answer is -1.
    sortList.GetKeyTargetRow(list, key, &m_row);
    return m_row >= 0 && m_row < list.GetItemCount() ? m_row : -1;
}
