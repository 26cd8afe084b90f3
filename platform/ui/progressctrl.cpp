/*
 * Wraps a QProgressBar as a control that starts with range 0 to 100 at position 0; each setter and
 * GetPos pass straight through to the bar, which holds the values itself.
 */
#include "platform/ui/progressctrl.h"

#include <QProgressBar>

namespace ui {

ProgressCtrl::ProgressCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QProgressBar(parent)) {
    static_cast<QProgressBar*>(Widget())->setRange(0, 100);
    static_cast<QProgressBar*>(Widget())->setValue(0);
}

void ProgressCtrl::SetRange(int low, int high) { static_cast<QProgressBar*>(Widget())->setRange(low, high); }
void ProgressCtrl::SetPos(int position) { static_cast<QProgressBar*>(Widget())->setValue(position); }
int ProgressCtrl::GetPos() const { return static_cast<QProgressBar*>(Widget())->value(); }

}  // namespace ui
