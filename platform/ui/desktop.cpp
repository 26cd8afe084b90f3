/*
 * Thin wrappers over the Qt application: the beep, the clipboard, one-time creation of the
 * application object, and a process-wide page font. While a test driver is active, the beep is
 * only counted.
 */
#include "platform/ui/desktop.h"

#include <QApplication>
#include <QClipboard>
#include <mutex>

#include "platform/ui/qtext.h"
#include "platform/ui/testdriver.h"

namespace ui {
namespace {

struct PageFont {
    std::string face;
    int points = 0;
};
PageFont g_pageFont;

}  // namespace

void Beep() {
    if (TestDriver* driver = TestDriver::Active()) {
        driver->CountBeep();
        return;
    }
    QApplication::beep();
}

bool SetClipboardText(std::string_view text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(ToQ(text));
    // Reading the text back tells whether the clipboard really took it.
    return clipboard->text() == ToQ(text);
}

std::string ClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? FromQ(clipboard->text()) : std::string();
}

void EnsureApplication(int argc, char** argv) {
    static std::once_flag once;
    std::call_once(once, [&] {
        // An application made elsewhere is kept. Otherwise the given arguments are passed, or a
        // one-entry list holding a program name when there are none. The count and list are static
        // because QApplication keeps a reference to argc and argv.
        if (QCoreApplication::instance()) return;
        static int count = 1;
        static char name[] = "korvix";
        static char* fallback[] = {name, nullptr};
        if (argc > 0 && argv) count = argc;
        new QApplication(count, argc > 0 && argv ? argv : fallback);
    });
}

void ProcessEvents() { QCoreApplication::processEvents(); }

void SetPageFont(std::string_view face, int points) {
    g_pageFont.face = face;
    g_pageFont.points = points;
}

std::string PageFontFace() { return g_pageFont.face; }
int PageFontPoints() { return g_pageFont.points; }

}  // namespace ui
