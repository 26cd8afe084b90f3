// The application object: makes the Qt application, runs the program's start-up and the
// message loop.
#pragma once

#include <string_view>

namespace ui {

class Application {
public:
    virtual ~Application() = default;

    // Start-up, then the message loop until the main window closes; answers the exit code
    // (1 when start-up failed).
    int Run(int argc, char** argv);

    // The program's start-up; false ends the program.
    virtual bool InitInstance() = 0;
    // Runs after the message loop, before the process-wide objects go.
    virtual void ExitInstance() {}

protected:
    // The organisation name under which settings would be kept (nothing is kept).
    void SetRegistryKey(std::string_view name);
    void SetApplicationName(std::string_view name);
};

}  // namespace ui
