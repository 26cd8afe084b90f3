// An edit control: single or multi-line, read-only, digits only, password, with a length
// limit, settable colours, and the options an in-place cell editor needs.
#pragma once

#include <cstdint>

#include "platform/ui/control.h"

namespace ui {

class EditCtrl : public Control {
public:
    EditCtrl(const ControlSpec& spec, QWidget* parent);

    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    // At most this many characters can be typed; 0 removes the limit.
    void SetLimitText(int maxChars);
    // Selects characters [start, end); end -1 selects to the end.
    void SetSel(int start, int end = -1);
    // The selected text (line breaks "\r\n" in a multi-line edit); empty without a selection.
    std::string GetSelText() const;
    // Adds piece at the end of the text with the cursor after it, as if typed there: the
    // operator goes on typing after it. (A text set whole shows from its first character.)
    void AppendText(std::string_view piece);
    void ScrollToCaret();

    // Keeps the control's left edge at x whenever it is moved.
    void PinX(int x);
    // Enter hands the keyboard focus to the parent window instead of reaching the edit.
    void SetEnterFocusesParent(bool on = true);
    // A click raises Clicked instead of reaching the edit, which never takes the keyboard
    // focus: a cell of a chart that acts on a click and never shows a caret.
    void ActAsButton();

private:
    bool m_multiLine;
};

}  // namespace ui
