// A page of a tool form's sheet: it has the console context, writes lines to the message list,
// and follows the logged-on operator. Its sheet (kit::OperatorSheet) hands each page the
// operator's level and the logoff, so that no form lists its pages for them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/formattext.h"
#include "foundation/script/texttable.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"

namespace kit {

class OperatorPage : public ui::Page {
public:
    // Makes the page's write controls follow the level; a page that does not write ignores it.
    virtual void ApplyOperatorLevel(std::uint8_t /*level*/) {}
    // Empties everything the page shows of the operator who logged off.
    virtual void ForgetOperatorWork() {}

protected:
    OperatorPage(std::string caption, ConsoleContext& console)
        : ui::Page(std::move(caption)), m_console(console) {}

    ConsoleContext& Console() const { return m_console; }
    // One line of the message list; warn != 0 beeps.
    void ShowLine(std::string_view text, int warn = 0) const;
    // The line of the Msg text table's row.
    void ShowRow(MsgRow row, int warn = 0) const;
    // The line of the Msg text table's row with the values in its place holders.
    void ShowRowWith(MsgRow row, std::initializer_list<RowValue> values, int warn = 0) const;

private:
    ConsoleContext& m_console;
};

}  // namespace kit
