/*
 * Holds the answers a test queues for message boxes, modal dialogs and file dialogs, each in its
 * own first-in-first-out queue that the window layer drains as those windows open. It also records
 * every box shown and every window that found no answer. Active() reaches the newest driver made,
 * until that driver is destroyed.
 */
#include "platform/ui/testdriver.h"

#include <cstdlib>

#include "platform/ui/desktop.h"
#include "platform/ui/reportlist.h"

namespace ui {
namespace {
TestDriver* g_active = nullptr;
}

// Tests need no display: the offscreen platform serves unless the run chose another.
TestDriver::TestDriver() {
    // The last argument 0 leaves a platform already set in the environment untouched; the variable
    // is set before EnsureApplication runs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    EnsureApplication();
    g_active = this;
}

TestDriver::~TestDriver() {
    // A newer driver may already hold the slot; only the driver still active clears it, so
    // destroying an older one leaves the newer one reachable.
    if (g_active == this) g_active = nullptr;
}

TestDriver* TestDriver::Active() { return g_active; }

void TestDriver::AnswerMessageBox(int answer) { m_boxAnswers.push_back(answer); }

void TestDriver::AnswerDialog(std::function<int(Dialog&)> answer) {
    m_dialogAnswers.push_back(std::move(answer));
}

// Answers are used in the order queued. With none left, the fallback is used and the box is listed
// as unanswered. In both cases the box is recorded with the answer it got.
int TestDriver::TakeMessageBoxAnswer(std::string_view text, std::string_view caption, int fallback) {
    int answer = fallback;
    if (m_boxAnswers.empty()) {
        m_unanswered.push_back("message box: " + std::string(text));
    } else {
        answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
    }
    m_boxes.push_back({std::string(text), std::string(caption), answer});
    return answer;
}

// The queue must not be empty here; HasDialogAnswer tells whether it is.
std::function<int(Dialog&)> TestDriver::TakeDialogAnswer() {
    auto answer = std::move(m_dialogAnswers.front());
    m_dialogAnswers.pop_front();
    return answer;
}

void TestDriver::NoteUnansweredDialog(const std::string& caption) {
    m_unanswered.push_back("dialog: " + caption);
}

void TestDriver::AnswerFileDialog(FileAnswer answer) { m_fileAnswers.push_back(std::move(answer)); }

std::optional<std::string> TestDriver::TakeFileDialogAnswer(const FileDialogSpec& spec) {
    // With no queued answer the dialog reads as cancelled, and its file name is listed as
    // unanswered.
    if (m_fileAnswers.empty()) {
        m_unanswered.push_back("file dialog: " + spec.fileName);
        return std::nullopt;
    }
    FileAnswer answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    return answer(spec);
}

// Rows come first, then columns: 3 items in 2 columns give three vectors of two texts each.
std::vector<std::vector<std::string>> TestDriver::Rows(const ReportList& list) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<std::string> texts;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            texts.push_back(list.GetItemText(row, column));
        rows.push_back(std::move(texts));
    }
    return rows;
}

void TestDriver::ProcessEvents() { ui::ProcessEvents(); }

}  // namespace ui

// The desktop libraries under Qt keep a few allocations for the life of the process; they
// are not the program's leaks. Read by the leak checker of sanitised test builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
