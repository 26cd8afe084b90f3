#include "platform/ui/application.h"

#include <QApplication>

#include "platform/ui/desktop.h"
#include "platform/ui/qtext.h"

namespace ui {

int Application::Run(int argc, char** argv) {
    EnsureApplication(argc, argv);
    if (!InitInstance()) return 1;
    int code = QApplication::exec();
    ExitInstance();
    return code;
}

void Application::SetRegistryKey(std::string_view name) { QCoreApplication::setOrganizationName(ToQ(name)); }

// Not the display name: the window system would append that to every window title, and the
// main window's title names the console already.
void Application::SetApplicationName(std::string_view name) {
    QCoreApplication::setApplicationName(ToQ(name));
}

}  // namespace ui
