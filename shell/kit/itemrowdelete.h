// Deleting the item rows an operator selected in a page's item list, after asking, each
// deletion recorded in the action log.
#pragma once

#include <functional>
#include <string>

#include "foundation/db/oplogrecord.h"
#include "foundation/itemkey.h"

class CGameDB;
struct ConsoleContext;

namespace ui {
class ReportList;
class Window;
}  // namespace ui

namespace kit {

// The list, where a row's item name stands, a row's item key, and the action-log record of
// a deletion's text.
struct ItemRows {
    ui::ReportList& list;
    int nameColumn;
    std::function<ItemKey(int row)> keyOf;
    std::function<OpLogRecord(std::string text)> actionRecord;
};

// Asks "%d selected, delete now ?"; false when nothing is selected or the operator cancels.
bool ConfirmDeleteSelected(ui::Window& owner, const ui::ReportList& list);

// Deletes the selected rows, the first still selected each round, so that a failure ("Item key
// %lld delete error, stopped") leaves the rest selected; answers how many it deleted.
int DeleteSelectedItems(ConsoleContext& console, CGameDB& db, const ItemRows& rows);

}  // namespace kit
