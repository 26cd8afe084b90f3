// Deleting the item rows an operator selected in a page's item list.
#include "shell/kit/itemrowdelete.h"

#include "foundation/db/gamedb.h"
#include "foundation/formattext.h"
#include "foundation/msglist.h"
#include "foundation/oplogwriter.h"
#include "platform/ui/reportlist.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/formitemdelete.h"

namespace kit {

namespace {

// The item is deleted from the database before the list is touched, so a failed delete leaves the
// row and its selection in place; false ends the caller's loop.
bool DeleteRow(ConsoleContext& console, CGameDB& db, const ItemRows& rows, int row) {
    const ItemKey itemKey = rows.keyOf(row);
    const auto key = static_cast<long long>(itemKey);
    if (db.gameItem.DeleteItem(db, itemKey) != 0) {
        console.messages.AddMessage(FormatText("Item key %lld delete error, stopped", key), 1);
        return false;
    }
    // The name is read before the row is removed, because afterwards that row index holds another
    // item.
    const std::string name = rows.list.GetItemText(row, rows.nameColumn);
    rows.list.DeleteItem(row);
    console.actions.Write(
        rows.actionRecord(FormatText("Delete Item Name '%s', Key '%lld'", name.c_str(), key)),
        OpLogKind::kAll);
    return true;
}

}  // namespace

bool ConfirmDeleteSelected(ui::Window& owner, const ui::ReportList& list) {
    const int selected = list.GetSelectedCount();
    if (selected == 0) return false;
    CFormItemDelete confirm;
    confirm.m_strCaption = "Delete";
    confirm.m_strQuestion = FormatText("%d selected, delete now ?", selected);
    // Any answer other than 2 counts as consent.
    return confirm.DoModal(&owner) != 2;
}

int DeleteSelectedItems(ConsoleContext& console, CGameDB& db, const ItemRows& rows) {
    int deleted = 0;
    // Each round takes the front of the selection, because removing a row moves the later rows up.
    // For example, selected rows 3 and 5 become rows 3 and 4 once row 3 is gone.
    while (rows.list.GetSelectedCount() > 0 &&
           DeleteRow(console, db, rows, rows.list.GetSelectedRows().front()))
        ++deleted;
    return deleted;
}

}  // namespace kit
