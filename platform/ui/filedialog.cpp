/*
 * Shows a file dialog set up from a FileDialogSpec, turning its '|'-separated filter text into the
 * dialog's name filters, and answers the first chosen path. An active test driver answers instead.
 */
#include "platform/ui/filedialog.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/controlspec.h"
#include "platform/ui/qtext.h"
#include "platform/ui/testdriver.h"

namespace ui {
namespace {

// "Excel Files (*.xls)|*.xls||" gives "Excel Files (*.xls)": the shown texts name their
// patterns already.
QStringList NameFilters(const std::string& filter) {
    QStringList names;
    const std::vector<std::string> pieces = SplitNonEmpty(filter, '|');
    // Even pieces are shown texts and odd ones their patterns, which are skipped; SplitNonEmpty
    // has already dropped the empty pieces around "||".
    for (std::size_t i = 0; i < pieces.size(); i += 2) names << ToQ(pieces[i]);
    return names;
}

}  // namespace

std::optional<std::string> AskFileName(const FileDialogSpec& spec) {
    if (TestDriver* driver = TestDriver::Active()) return driver->TakeFileDialogAnswer(spec);
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(spec.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(ToQ(spec.defaultExtension));
    dialog.setNameFilters(NameFilters(spec.filter));
    dialog.selectFile(ToQ(spec.fileName));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.overwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return FromQ(dialog.selectedFiles().front());
}

}  // namespace ui
