/*
 * Shows a modal message box with the program's button sets and icons mapped to QMessageBox's, and
 * maps the pressed button back to an Answer. While a TestDriver is active no box appears; the
 * driver gives the answer, with Yes as the default for yes/no sets and Ok otherwise.
 */
#include "platform/ui/messagebox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/qtext.h"
#include "platform/ui/testdriver.h"

namespace ui {
namespace {

QMessageBox::StandardButtons StandardButtonsOf(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return QMessageBox::Ok;
        case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum's cases, which falls back to a plain Ok box.
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Ok, and any other result, maps to Answer::Ok.
        default: return Answer::Ok;
    }
}

}  // namespace

int MessageBox(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
    if (TestDriver* driver = TestDriver::Active())
        return driver->TakeMessageBoxAnswer(text, caption, buttons == Buttons::YesNo ||
                                                                   buttons == Buttons::YesNoCancel
                                                               ? Answer::Yes
                                                               : Answer::Ok);
    // An empty caption uses the application's display name as the title.
    QString title = caption.empty() ? QApplication::applicationDisplayName() : ToQ(caption);
    // The active window, possibly null, becomes the parent, so the box is centred over it and
    // modal to it.
    QMessageBox box(IconOf(icon), title, ToQ(text), StandardButtonsOf(buttons),
                    QApplication::activeWindow());
    // exec blocks in its own event loop until a button closes the box.
    return AnswerOf(box.exec());
}

}  // namespace ui
