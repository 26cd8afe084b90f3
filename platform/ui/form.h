// A form view: a window of controls that lives in a pane of the frame and is set up once by
// its initial update.
#pragma once

#include "platform/ui/window.h"

namespace ui {

class Form : public Window {
public:
    // Builds the form's window, hidden, as a child of parent with the given child id.
    void Create(QWidget* parent, int childId);
    // Runs the form's initial update (once, after every form of the frame exists).
    void InitialUpdate() { OnInitialUpdate(); }

protected:
    virtual void OnInitialUpdate() {}
};

}  // namespace ui
