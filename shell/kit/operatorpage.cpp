/*
 * Sends a page's lines to the console's message list, looking rows up in the Msg text table and
 * filling placeholders when values are given.
 */
#include "shell/kit/operatorpage.h"

#include "foundation/msglist.h"

namespace kit {

void OperatorPage::ShowLine(std::string_view text, int warn) const {
    m_console.messages.AddMessage(text, warn);
}

void OperatorPage::ShowRow(MsgRow row, int warn) const {
    ShowLine(m_console.texts.Msg.GetText(row), warn);
}

void OperatorPage::ShowRowWith(MsgRow row, std::initializer_list<RowValue> values, int warn) const {
    ShowLine(FormatRow(m_console.texts.Msg.GetText(row), values), warn);
}

}  // namespace kit
