// Up and down arrows that step the number shown in their buddy control within a range.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class SpinCtrl : public Control {
public:
    SpinCtrl(const ControlSpec& spec, QWidget* parent);

    void SetBuddy(Control* buddy) { m_buddy = buddy; }
    void SetRange(int low, int high);
    // Shows the position in the buddy, kept within the range.
    void SetPos(int position);
    // The buddy's number, kept within the range.
    int GetPos() const;
    // As the user's click on an arrow: +1 up, -1 down.
    void Step(int delta);

private:
    Control* m_buddy = nullptr;
    int m_low = 0;
    int m_high = 100;
};

}  // namespace ui
