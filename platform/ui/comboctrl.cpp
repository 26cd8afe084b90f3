#include "platform/ui/comboctrl.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/ui/linestart.h"
#include "platform/ui/qtext.h"

namespace ui {
namespace {

// Enter in the edit part of a combo tells the window, as Enter in an edit does; the combo's own
// handling of the key (choosing the item of the same text) does not run as well, so that one
// Enter is one action.
class EnterFilter : public QObject {
public:
    EnterFilter(ComboCtrl& combo, QObject* parent) : QObject(parent), m_combo(combo) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_combo.Fire(Event::KeyDown, {.key = Key::Enter});
        return true;
    }

private:
    ComboCtrl& m_combo;
};

// Tells the combo when the focus leaves it; opening its own list is no leaving.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(Control& combo, QObject* parent) : QObject(parent), m_combo(combo) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            m_combo.Fire(Event::KillFocus);
        return false;
    }

private:
    Control& m_combo;
};

}  // namespace

ComboCtrl::ComboCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, new QComboBox(parent)), m_sorted(spec.flags & Flag::Sort) {
    Box()->setEditable(spec.kind == Kind::Combo);
    Box()->setInsertPolicy(QComboBox::NoInsert);
    Box()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Box()->setMinimumContentsLength(8);
    QObject::connect(Box(), &QComboBox::activated, [this] { Fire(Event::SelChange); });
    Box()->installEventFilter(new FocusOutFilter(*this, Box()));
    if (spec.kind != Kind::Combo) return;
    QObject::connect(Box(), &QComboBox::editTextChanged, [this] { Fire(Event::Changed); });
    // A chosen item's text, whoever chose it, shows in the edit as a text the program sets.
    QObject::connect(Box(), &QComboBox::currentIndexChanged,
                     [this] { ShowFromStart(Box()->lineEdit()); });
    auto* enter = new EnterFilter(*this, Box());
    Box()->installEventFilter(enter);
    Box()->lineEdit()->installEventFilter(enter);
}

QComboBox* ComboCtrl::Box() const { return static_cast<QComboBox*>(Widget()); }

void ComboCtrl::ResetContent() { Box()->clear(); }

int ComboCtrl::AddString(std::string_view text) {
    int index = GetCount();
    if (m_sorted) {
        QString q = ToQ(text);
        index = 0;
        while (index < GetCount() && Box()->itemText(index).compare(q, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

// Adding is no choice: Qt makes the first item put into an empty box its current one and puts its
// text over the edit's. The box is put back as it was, and the window hears of none of it.
int ComboCtrl::InsertString(int index, std::string_view text) {
    if (index < 0 || index > GetCount()) index = GetCount();
    const QSignalBlocker quiet(Box());
    const bool wasEmpty = GetCount() == 0;
    QLineEdit* line = Box()->lineEdit();
    const QString shown = line ? line->text() : QString();
    const int cursor = line ? line->cursorPosition() : 0;
    Box()->insertItem(index, ToQ(text), QVariant::fromValue<qulonglong>(0));
    if (wasEmpty) Box()->setCurrentIndex(-1);
    if (line && line->text() != shown) {
        line->setText(shown);
        line->setCursorPosition(cursor);
    }
    return index;
}

int ComboCtrl::DeleteString(int index) {
    if (index < 0 || index >= GetCount()) return -1;
    Box()->removeItem(index);
    return GetCount();
}

int ComboCtrl::GetCount() const { return Box()->count(); }

std::string ComboCtrl::GetLBText(int index) const { return FromQ(Box()->itemText(index)); }

int ComboCtrl::SetCurSel(int index) {
    if (index < 0 || index >= GetCount()) {
        Box()->setCurrentIndex(-1);
        return -1;
    }
    Box()->setCurrentIndex(index);
    // The index chosen already puts its text back over what was typed, and says nothing.
    ShowFromStart(Box()->lineEdit());
    return index;
}

int ComboCtrl::GetCurSel() const {
    const int index = Box()->currentIndex();
    // Typing over a chosen item leaves the combo without a choice: the edit's text is what
    // the user means.
    if (Box()->isEditable() && index >= 0 && Box()->itemText(index) != Box()->currentText())
        return -1;
    return index;
}

int ComboCtrl::FindStringExact(std::string_view text, int start) const {
    QString q = ToQ(text);
    for (int i = start + 1; i < GetCount(); ++i)
        if (Box()->itemText(i).compare(q, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ComboCtrl::SetItemData(int index, std::uintptr_t data) {
    Box()->setItemData(index, QVariant::fromValue<qulonglong>(data));
}

std::uintptr_t ComboCtrl::GetItemData(int index) const {
    return static_cast<std::uintptr_t>(Box()->itemData(index).toULongLong());
}

void ComboCtrl::Choose(int index) {
    SetCurSel(index);
    Fire(Event::SelChange);
}

void ComboCtrl::LeaveFocus() { Fire(Event::KillFocus); }

}  // namespace ui
