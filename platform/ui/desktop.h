// The desktop services the console uses: the warning beep, clipboard text, the application's
// instance, and the font that property pages are built with.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Sounds the warning beep once.
void Beep();
// true when the clipboard took the text.
bool SetClipboardText(std::string_view text);
std::string ClipboardText();

// Makes the Qt application object once for the process (tests and the program alike); it is
// never destroyed, so windows that outlive main() can still be taken down.
void EnsureApplication(int argc = 0, char** argv = nullptr);
// Handles pending events of the UI thread.
void ProcessEvents();

// The face and point size that property pages are built with from now on; an empty face
// keeps the window's own font.
void SetPageFont(std::string_view face, int points);
std::string PageFontFace();
int PageFontPoints();

}  // namespace ui
