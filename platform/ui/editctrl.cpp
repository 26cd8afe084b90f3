/*
 * Creates a line edit or a multi-line plain-text edit and routes its text changes and Enter
 * presses to the control's events. Every method branches on m_multiLine to reach the right widget
 * type. A per-widget event filter, made on first use, adds the in-place options: a fixed left
 * edge, Enter passed to the parent, and clicks turned into Clicked.
 */
#include "platform/ui/editctrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <functional>

#include "platform/ui/qtext.h"

namespace ui {
namespace {

QWidget* MakeEdit(const ControlSpec& spec, QWidget* parent) {
    if (spec.flags & Flag::MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(spec.flags & Flag::ReadOnly);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(spec.flags & Flag::ReadOnly);
    if (spec.flags & Flag::Password) edit->setEchoMode(QLineEdit::Password);
    // The validator accepts only runs of ASCII digits, the empty text included, so a number edit
    // can still be cleared.
    if (spec.kind == Kind::NumberEdit || (spec.flags & Flag::Digits))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    return edit;
}

// Watches the edit for the two in-place editing behaviours and for clicks on a cell.
class InPlaceFilter : public QObject {
public:
    using QObject::QObject;
    int pinnedX = -1;
    bool enterFocusesParent = false;
    std::function<void()> clicked;

    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(object);
        // Returning true swallows the press, so the edit neither sees the click nor places a
        // caret.
        if (event->type() == QEvent::MouseButtonPress && clicked) {
            clicked();
            return true;
        }
        // Snaps the widget back to pinnedX after any move. The move this causes raises another
        // Move event, but x then equals pinnedX, so it stops there.
        if (event->type() == QEvent::Move && pinnedX >= 0 && widget->x() != pinnedX)
            widget->move(pinnedX, widget->y());
        if (event->type() == QEvent::KeyPress && enterFocusesParent) {
            int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && widget->parentWidget()) {
                widget->parentWidget()->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
        return false;
    }
};

// Found by its name: the filter has no meta-object of its own, so a search by type would take
// any child of the edit (a line edit has a control object of its own) for it.
InPlaceFilter& FilterOf(QWidget* widget) {
    static const QString kName = QStringLiteral("korvix-edit-filter");
    // One filter per widget: the first call creates and installs it, and later calls reuse it. The
    // options set by PinX, SetEnterFocusesParent and ActAsButton therefore live in one filter.
    if (QObject* found = widget->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly))
        return *static_cast<InPlaceFilter*>(found);
    auto* filter = new InPlaceFilter(widget);
    filter->setObjectName(kName);
    widget->installEventFilter(filter);
    return *filter;
}

}  // namespace

EditCtrl::EditCtrl(const ControlSpec& spec, QWidget* parent)
    : Control(spec.id, spec.kind, MakeEdit(spec, parent)), m_multiLine(spec.flags & Flag::MultiLine) {
    if (m_multiLine) {
        auto* edit = static_cast<QPlainTextEdit*>(Widget());
        QObject::connect(edit, &QPlainTextEdit::textChanged, [this] { Fire(Event::Changed); });
    } else {
        auto* edit = static_cast<QLineEdit*>(Widget());
        QObject::connect(edit, &QLineEdit::textChanged, [this] { Fire(Event::Changed); });
        QObject::connect(edit, &QLineEdit::returnPressed,
                         [this] { Fire(Event::KeyDown, {.key = Key::Enter}); });
    }
}

void EditCtrl::SetReadOnly(bool readOnly) {
    if (m_multiLine)
        static_cast<QPlainTextEdit*>(Widget())->setReadOnly(readOnly);
    else
        static_cast<QLineEdit*>(Widget())->setReadOnly(readOnly);
}

bool EditCtrl::IsReadOnly() const {
    return m_multiLine ? static_cast<QPlainTextEdit*>(Widget())->isReadOnly()
                       : static_cast<QLineEdit*>(Widget())->isReadOnly();
}

void EditCtrl::SetLimitText(int maxChars) {
    if (!m_multiLine)
        static_cast<QLineEdit*>(Widget())->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

void EditCtrl::SetSel(int start, int end) {
    if (m_multiLine) {
        auto* edit = static_cast<QPlainTextEdit*>(Widget());
        QTextCursor cursor = edit->textCursor();
        // Positions are clamped to the text length; with 5 characters, SetSel(2, 9) selects 2 to 5
        // and SetSel(0, -1) selects all.
        int length = static_cast<int>(edit->toPlainText().size());
        cursor.setPosition(std::min(start, length));
        cursor.setPosition(end < 0 ? length : std::min(end, length), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
        return;
    }
    auto* edit = static_cast<QLineEdit*>(Widget());
    int length = static_cast<int>(edit->text().size());
    int last = end < 0 ? length : std::min(end, length);
    // QLineEdit takes a start and a length, so the end becomes a count; SetSel(1, 4) gives start
    // 1, length 3.
    edit->setSelection(std::min(start, length), last - std::min(start, length));
}

std::string EditCtrl::GetSelText() const {
    if (m_multiLine)
        return FromQ(ToWindowsLines(static_cast<QPlainTextEdit*>(Widget())->textCursor().selectedText()));
    return FromQ(static_cast<QLineEdit*>(Widget())->selectedText());
}

void EditCtrl::AppendText(std::string_view piece) {
    if (m_multiLine) {
        auto* edit = static_cast<QPlainTextEdit*>(Widget());
        edit->moveCursor(QTextCursor::End);
        // Moving the cursor to the end first puts the piece after the existing text wherever the
        // caret was, and leaves the caret after it.
        edit->insertPlainText(FromWindowsLines(ToQ(piece)));
        return;
    }
    auto* edit = static_cast<QLineEdit*>(Widget());
    // end(false) moves the caret to the end without selecting, so insert adds text rather than
    // replacing a selection.
    edit->end(false);
    edit->insert(ToQ(piece));
}

void EditCtrl::ScrollToCaret() {
    if (m_multiLine) static_cast<QPlainTextEdit*>(Widget())->ensureCursorVisible();
}

void EditCtrl::PinX(int x) {
    FilterOf(Widget()).pinnedX = x;
    // Moves at once as well, since the filter acts only on later moves.
    Widget()->move(x, Widget()->y());
}

void EditCtrl::SetEnterFocusesParent(bool on) { FilterOf(Widget()).enterFocusesParent = on; }

void EditCtrl::ActAsButton() {
    Widget()->setFocusPolicy(Qt::NoFocus);
    // The filter checks mouse presses first, so with this set a click is swallowed even when the
    // other options are on.
    FilterOf(Widget()).clicked = [this] { Fire(Event::Clicked); };
}

}  // namespace ui
