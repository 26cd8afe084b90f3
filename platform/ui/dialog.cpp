/*
 * Runs a modal dialog. It builds the controls into a fresh dialog, wires buttons 1 and 2 and the
 * dialog's own rejection to EndDialog, and shows the members. It then either runs the dialog's
 * event loop or lets an active test driver answer, cancelling when the driver has no answer. The
 * result is read before the window is destroyed.
 */
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "platform/ui/qtext.h"
#include "platform/ui/testdriver.h"

namespace ui {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Swallows the keys with which a dialog would press its default button or cancel itself.
class EnterEscapeFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    }
};

int Dialog::DoModal(Window* parent) {
    QWidget* owner = parent && parent->Widget() ? parent->Widget() : QApplication::activeWindow();
    auto* dialog = new QDialog(owner);
    dialog->setWindowTitle(ToQ(m_caption));
    m_ended = false;
    // Cancel is the result unless something ends the dialog otherwise.
    m_result = kIdCancel;
    Build(dialog);
    if (m_ignoreEnterAndEscape) dialog->installEventFilter(new EnterEscapeFilter(dialog));
    if (HasItem(kIdOk)) On(kIdOk, Event::Clicked, [this](const Notify&) { OnOK(); });
    if (HasItem(kIdCancel)) On(kIdCancel, Event::Clicked, [this](const Notify&) { OnCancel(); });
    QObject::connect(dialog, &QDialog::rejected, [this] {
        if (!m_ended) EndDialog(kIdCancel);
    });
    UpdateData(false);
    OnInitDialog();
    // OnInitDialog may already have called EndDialog; the dialog is then never shown.
    if (!m_ended) {
        if (TestDriver* driver = TestDriver::Active()) {
            if (driver->HasDialogAnswer()) {
                int answer = driver->TakeDialogAnswer()(*this);
                if (!m_ended) EndDialog(answer);
            } else {
                driver->NoteUnansweredDialog(m_caption);
                EndDialog(kIdCancel);
            }
        } else {
            dialog->exec();
        }
    }
    int result = m_result;
    Destroy();
    return result;
}

void Dialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    // done() is called only while the dialog is visible. Under a test driver it is never shown, so
    // setting the result and the flag alone ends it.
    if (auto* dialog = qobject_cast<QDialog*>(Widget()); dialog && dialog->isVisible())
        dialog->done(result);
}

void Dialog::OnOK() {
    if (UpdateData(true)) EndDialog(kIdOk);
}

void Dialog::OnCancel() { EndDialog(kIdCancel); }

}  // namespace ui
