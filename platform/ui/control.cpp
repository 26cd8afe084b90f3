/*
 * Carries out what every kind of control shares, on top of whichever Qt widget it holds. Text and
 * SetText find the widget's class by qobject_cast and use its property, falling back to the window
 * title. The widget is held through a QPointer, so Widget reads null once Qt has deleted it.
 * Notifications reach the window only through the sink, which DeleteWidget clears before deleting.
 */
#include "platform/ui/control.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/ui/colors.h"
#include "platform/ui/linestart.h"
#include "platform/ui/qtext.h"

namespace ui {

Control::Control(int id, Kind kind, QWidget* widget) : m_id(id), m_kind(kind), m_widget(widget) {
    widget->setProperty("controlId", id);
}

Control::~Control() { DeleteWidget(); }

QWidget* Control::Widget() const { return static_cast<QWidget*>(m_widget.data()); }

void Control::DeleteWidget() {
    // The sink is cleared first so that signals raised while the widget is torn down reach no
    // window. Deleting a null QPointer's data does nothing, so a derived class and this destructor
    // may both call this.
    m_sink = nullptr;
    delete m_widget.data();
}

void Control::SetText(std::string_view text) {
    QString q = ToQ(text);
    if (auto* button = qobject_cast<QAbstractButton*>(Widget()))
        button->setText(q);
    else if (auto* label = qobject_cast<QLabel*>(Widget()))
        label->setText(q);
    else if (auto* line = qobject_cast<QLineEdit*>(Widget())) {
        line->setText(q);
        ShowFromStart(line);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget()))
        plain->setPlainText(FromWindowsLines(q));
    else if (auto* group = qobject_cast<QGroupBox*>(Widget()))
        group->setTitle(q);
    else if (auto* combo = qobject_cast<QComboBox*>(Widget())) {
        combo->setCurrentText(q);
        ShowFromStart(combo->lineEdit());
    } else
        Widget()->setWindowTitle(q);
}

std::string Control::Text() const {
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) return FromQ(button->text());
    if (auto* label = qobject_cast<QLabel*>(Widget())) return FromQ(label->text());
    if (auto* line = qobject_cast<QLineEdit*>(Widget())) return FromQ(line->text());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget()))
        return FromQ(ToWindowsLines(plain->toPlainText()));
    if (auto* group = qobject_cast<QGroupBox*>(Widget())) return FromQ(group->title());
    if (auto* combo = qobject_cast<QComboBox*>(Widget())) return FromQ(combo->currentText());
    return FromQ(Widget()->windowTitle());
}

void Control::Enable(bool enable) { Widget()->setEnabled(enable); }
bool Control::IsEnabled() const { return Widget()->isEnabled(); }
void Control::Show(bool show) { Widget()->setVisible(show); }
// isVisible would answer false while the window itself is not yet shown; isHidden is true only for
// an explicit hide.
bool Control::IsShown() const { return !Widget()->isHidden(); }
void Control::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }
bool Control::HasFocus() const { return Widget()->hasFocus(); }

void Control::SetCheck(int state) {
    // Any nonzero state checks the button; a widget that is not a button ignores the call.
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) button->setChecked(state != 0);
}

void Control::UncheckGroup() {
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    QButtonGroup* group = button ? button->group() : nullptr;
    if (!group) {
        SetCheck(0);
        return;
    }
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while every
    // member is cleared and then put back as it was.
    const bool exclusive = group->exclusive();
    group->setExclusive(false);
    for (QAbstractButton* member : group->buttons()) member->setChecked(false);
    group->setExclusive(exclusive);
}

int Control::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    return button && button->isChecked() ? 1 : 0;
}

void Control::SetColors(std::uint32_t text, std::uint32_t background) {
    QPalette palette = Widget()->palette();
    // Edits draw their text with Text, labels with WindowText and buttons with ButtonText, so all
    // three roles take it; Base is the field behind the text.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, ToQColor(text));
    palette.setColor(QPalette::Base, ToQColor(background));
    Widget()->setPalette(palette);
}

void Control::ResetColors() { Widget()->setPalette(QPalette()); }

void Control::Click() {
    // QAbstractButton::click already does nothing on a disabled button; a hidden one needs this
    // check.
    if (Widget()->isHidden()) return;
    if (auto* button = qobject_cast<QAbstractButton*>(Widget())) button->click();
}

void Control::Fire(Event event, Notify details) const {
    if (!m_sink) return;
    // These overwrite whatever the caller set, so a notification always names this control and
    // event.
    details.id = m_id;
    details.event = event;
    m_sink(details);
}

}  // namespace ui
