/*
 * Wraps a date-time edit as a date picker (calendar popup, year-month-day) or a time picker
 * (24-hour time), starting at the current time. It converts between the edit's value and the plain
 * DateTime fields, and every change of the value fires Changed.
 */
#include "platform/ui/datetimectrl.h"

#include <QDateTimeEdit>

#include "platform/ui/qtext.h"

namespace ui {

namespace {

QDateTimeEdit* EditOf(const Control& control) {
    return static_cast<QDateTimeEdit*>(control.Widget());
}

}  // namespace

DateTimeCtrl::DateTimeCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QDateTimeEdit(parent)) {
    auto* edit = EditOf(*this);
    if (spec.kind == Kind::TimePicker) {
        edit->setDisplayFormat("HH:mm:ss");
    } else {
        edit->setDisplayFormat("yyyy-MM-dd");
        edit->setCalendarPopup(true);
    }
    edit->setDateTime(QDateTime::currentDateTime());
    QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [this] { Fire(Event::Changed); });
}

bool DateTimeCtrl::SetTime(const DateTime& value) {
    // Fields out of range, such as month 13 or 30 February, make an invalid date-time, so the
    // control keeps its value.
    QDateTime q(QDate(value.year, value.month, value.day), QTime(value.hour, value.minute, value.second));
    if (!q.isValid()) return false;
    EditOf(*this)->setDateTime(q);
    return true;
}

DateTime DateTimeCtrl::GetTime() const {
    QDateTime q = EditOf(*this)->dateTime();
    return {q.date().year(),   q.date().month(),  q.date().day(),
            q.time().hour(),   q.time().minute(), q.time().second()};
}

void DateTimeCtrl::Clear() {
    QDateTimeEdit* edit = EditOf(*this);
    // The edit shows its special text, a blank, while it holds its earliest value.
    edit->setSpecialValueText(" ");
    // The minimum is the value that shows the special text, so this blanks the display; Text()
    // trims the single space to empty.
    edit->setDateTime(edit->minimumDateTime());
}

std::string DateTimeCtrl::Text() const { return FromQ(EditOf(*this)->text().trimmed()); }

}  // namespace ui
