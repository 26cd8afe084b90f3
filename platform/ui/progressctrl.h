// A progress bar with a range and a position.
#pragma once

#include "platform/ui/control.h"

namespace ui {

class ProgressCtrl : public Control {
public:
    ProgressCtrl(const ControlSpec& spec, QWidget* parent);

    void SetRange(int low, int high);
    void SetPos(int position);
    int GetPos() const;
};

}  // namespace ui
