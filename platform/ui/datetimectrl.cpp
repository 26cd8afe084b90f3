#include "platform/ui/datetimectrl.h"

#include <QDateTimeEdit>

namespace ui {

DateTimeCtrl::DateTimeCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QDateTimeEdit(parent)) {
    auto* edit = static_cast<QDateTimeEdit*>(Widget());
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
    QDateTime q(QDate(value.year, value.month, value.day), QTime(value.hour, value.minute, value.second));
    if (!q.isValid()) return false;
    static_cast<QDateTimeEdit*>(Widget())->setDateTime(q);
    return true;
}

DateTime DateTimeCtrl::GetTime() const {
    QDateTime q = static_cast<QDateTimeEdit*>(Widget())->dateTime();
    return {q.date().year(),   q.date().month(),  q.date().day(),
            q.time().hour(),   q.time().minute(), q.time().second()};
}

}  // namespace ui
