#include "platform/ui/control.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/ui/qtext.h"

namespace ui {

Control::Control(int id, Kind kind, QWidget* widget) : m_id(id), m_kind(kind), m_widget(widget) {
    m_widget->setProperty("controlId", id);
}

// The widget belongs to its parent widget, which deletes it.
Control::~Control() = default;

void Control::SetText(std::string_view text) {
    QString q = ToQ(text);
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget))
        button->setText(q);
    else if (auto* label = qobject_cast<QLabel*>(m_widget))
        label->setText(q);
    else if (auto* line = qobject_cast<QLineEdit*>(m_widget))
        line->setText(q);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget))
        plain->setPlainText(q);
    else if (auto* group = qobject_cast<QGroupBox*>(m_widget))
        group->setTitle(q);
    else if (auto* combo = qobject_cast<QComboBox*>(m_widget))
        combo->setCurrentText(q);
    else
        m_widget->setWindowTitle(q);
}

std::string Control::Text() const {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) return FromQ(button->text());
    if (auto* label = qobject_cast<QLabel*>(m_widget)) return FromQ(label->text());
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) return FromQ(line->text());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) return FromQ(plain->toPlainText());
    if (auto* group = qobject_cast<QGroupBox*>(m_widget)) return FromQ(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(m_widget)) return FromQ(combo->currentText());
    return FromQ(m_widget->windowTitle());
}

void Control::Enable(bool enable) { m_widget->setEnabled(enable); }
bool Control::IsEnabled() const { return m_widget->isEnabled(); }
void Control::Show(bool show) { m_widget->setVisible(show); }
bool Control::IsShown() const { return !m_widget->isHidden(); }
void Control::SetFocus() { m_widget->setFocus(Qt::OtherFocusReason); }
bool Control::HasFocus() const { return m_widget->hasFocus(); }

void Control::SetCheck(int state) {
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) button->setChecked(state != 0);
}

int Control::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(m_widget);
    return button && button->isChecked() ? 1 : 0;
}

void Control::Click() {
    if (m_widget->isHidden()) return;
    if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) button->click();
}

void Control::Fire(Event event, Notify details) const {
    if (!m_sink) return;
    details.id = m_id;
    details.event = event;
    m_sink(details);
}

}  // namespace ui
