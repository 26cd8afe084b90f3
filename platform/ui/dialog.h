// A modal dialog: built from its control table when run, ended by EndDialog or by its
// buttons 1 (OK: takes the values, then ends with 1) and 2 (Cancel: ends with 2).
#pragma once

#include <string>

#include "platform/ui/window.h"

namespace ui {

class Dialog : public Window {
public:
    explicit Dialog(std::string caption) : m_caption(std::move(caption)) {}

    // Runs the dialog over parent (null: the active window) and answers how it ended.
    int DoModal(Window* parent = nullptr);
    void EndDialog(int result);

protected:
    // Runs when the controls exist, after the members have been shown in them.
    virtual void OnInitDialog() {}
    virtual void OnOK();
    virtual void OnCancel();
    // Enter and Escape then do nothing in the dialog: it ends only through its buttons.
    void IgnoreEnterAndEscape() { m_ignoreEnterAndEscape = true; }

private:
    std::string m_caption;
    int m_result = 0;
    bool m_ended = false;
    bool m_ignoreEnterAndEscape = false;
};

}  // namespace ui
