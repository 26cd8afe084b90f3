// Linked into the start-up benchmark's two programs: once the event loop runs with a window
// shown, writes the program's peak resident memory (KiB) to the descriptor that
// KORVIX_PROBE_FD names and quits.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

bool AWindowIsShown() {
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) return true;
    return false;
}

void ReportWhenShown() {
    QTimer::singleShot(0, [] {
        if (!AWindowIsShown()) return ReportWhenShown();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const char* fd = std::getenv("KORVIX_PROBE_FD");
        dprintf(fd ? std::atoi(fd) : 1, "%ld\n", usage.ru_maxrss);
        QCoreApplication::quit();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(ReportWhenShown)
