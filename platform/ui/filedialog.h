// The modal dialog in which the user picks a file name to open or to save under.
#pragma once

#include <optional>
#include <string>

namespace ui {

struct FileDialogSpec {
    bool open = true;              // an open dialog; false: a save dialog
    std::string defaultExtension;  // added to a typed name without one ("xls")
    std::string fileName;          // proposed at first
    std::string filter;            // "Name (*.ext)|*.ext|...||" pairs of shown text and pattern
    bool overwritePrompt = false;  // asks before an existing file is chosen
};

// The chosen path; nothing when the user cancels. Under a test driver the driver answers.
std::optional<std::string> AskFileName(const FileDialogSpec& spec);

}  // namespace ui
