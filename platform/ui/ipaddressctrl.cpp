/*
 * Backs the address control with a QLineEdit whose validator takes four dot-separated fields, each
 * empty or 0 to 255. SetAddress writes the bytes of a 32-bit value as text, and GetAddress parses
 * them back. Each text change, including one from SetAddress, raises Changed.
 */
#include "platform/ui/ipaddressctrl.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "platform/ui/linestart.h"

namespace ui {

IpAddressCtrl::IpAddressCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QLineEdit(parent)) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    // [1-9]?[0-9] turns down leading zeros such as "07"; the final ? lets a field stay empty.
    const QString field = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?";
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(field + "\\." + field + "\\." + field + "\\." + field), edit));
    edit->setPlaceholderText("0.0.0.0");
    QObject::connect(edit, &QLineEdit::textChanged, [this] { Fire(Event::Changed); });
}

void IpAddressCtrl::SetAddress(std::uint32_t address) {
    auto* edit = static_cast<QLineEdit*>(Widget());
    edit->setText(QString("%1.%2.%3.%4")
                      .arg(address >> 24)
                      .arg((address >> 16) & 0xFF)
                      .arg((address >> 8) & 0xFF)
                      .arg(address & 0xFF));
    ShowFromStart(edit);
}

int IpAddressCtrl::GetAddress(std::uint32_t& address) const {
    QStringList fields = static_cast<QLineEdit*>(Widget())->text().split('.');
    address = 0;
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // An empty field fails toInt and a missing one counts as 0; in both cases the field is not
        // counted as filled.
        int value = i < fields.size() ? fields[i].trimmed().toInt(&ok) : 0;
        if (ok && value >= 0 && value <= 255) {
            ++filled;
            // Field i goes into byte 3 - i; "1..3." gives 2 filled fields and 0x01000300.
            address |= static_cast<std::uint32_t>(value) << (8 * (3 - i));
        }
    }
    return filled;
}

void IpAddressCtrl::ClearAddress() { static_cast<QLineEdit*>(Widget())->clear(); }

bool IpAddressCtrl::IsBlank() const {
    std::uint32_t ignored;
    return GetAddress(ignored) == 0;
}

}  // namespace ui
