/*
 * Two auto-repeating arrow buttons step a value held as text in the buddy control, clamped to the
 * range; each step writes the new position there and fires Changed. Without a buddy, the position
 * reads as the low end and nothing is stored.
 */
#include "platform/ui/spinctrl.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace ui {

SpinCtrl::SpinCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QWidget(parent)) {
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up adds one and down subtracts one; auto-repeat keeps clicking while an arrow is held.
    for (int delta : {+1, -1}) {
        auto* arrow = new QToolButton(Widget());
        arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
        QObject::connect(arrow, &QToolButton::clicked, [this, delta] { Step(delta); });
    }
}

void SpinCtrl::SetRange(int low, int high) {
    // Bounds given in either order are swapped.
    m_low = std::min(low, high);
    m_high = std::max(low, high);
}

void SpinCtrl::SetPos(int position) {
    if (m_buddy) m_buddy->SetText(std::to_string(std::clamp(position, m_low, m_high)));
}

int SpinCtrl::GetPos() const {
    if (!m_buddy) return m_low;
    // A text that is no number reads as 0 through atoi and is then clamped: with a range of 5 to
    // 10, "abc" gives 5.
    return std::clamp(std::atoi(m_buddy->Text().c_str()), m_low, m_high);
}

void SpinCtrl::Step(int delta) {
    if (!IsEnabled()) return;
    SetPos(GetPos() + delta);
    // Changed fires even when the position was at the range's end and did not move.
    Fire(Event::Changed);
}

}  // namespace ui
