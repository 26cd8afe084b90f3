// Drives windows from a test without a person: finds windows by class, reads lists, and
// answers message boxes and modal dialogs in advance. While a driver exists, message boxes
// and modal dialogs never wait for a person: an unanswered one takes its default answer and
// is listed in Unanswered(); beeps are counted instead of sounded. Without a chosen Qt
// platform the driver uses the offscreen one, so tests need no display.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/filedialog.h"
#include "platform/ui/window.h"

namespace ui {

class Dialog;
class ReportList;

class TestDriver {
public:
    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    static TestDriver* Active();

    // Answers for the next message boxes, in order (ui::Answer values).
    void AnswerMessageBox(int answer);
    struct ShownBox {
        std::string text;
        std::string caption;
        int answer;
    };
    // Every message box shown since the driver was made, in order.
    const std::vector<ShownBox>& MessageBoxes() const { return m_boxes; }

    // The next modal dialog runs answer with the dialog initialised (its controls can be read,
    // set and clicked) and ends with answer's result unless the dialog ended itself first.
    void AnswerDialog(std::function<int(Dialog&)> answer);
    template <class T>
    void AnswerDialog(std::function<int(T&)> answer) {
        AnswerDialog([this, answer](Dialog& dialog) {
            if (auto* typed = dynamic_cast<T*>(&dialog)) return answer(*typed);
            m_unanswered.push_back("a dialog of another class than expected");
            return 2;
        });
    }

    // The next file dialog answers what answer gives for it (nothing: cancelled).
    using FileAnswer = std::function<std::optional<std::string>(const FileDialogSpec&)>;
    void AnswerFileDialog(FileAnswer answer);

    // Message boxes and dialogs that found no answer waiting.
    const std::vector<std::string>& Unanswered() const { return m_unanswered; }
    int Beeps() const { return m_beeps; }

    // The first existing window of class T, or null.
    template <class T>
    static T* Find() {
        for (Window* window : Window::All())
            if (auto* typed = dynamic_cast<T*>(window)) return typed;
        return nullptr;
    }

    // What a report list shows, row by row.
    static std::vector<std::vector<std::string>> Rows(const ReportList& list);
    static void ProcessEvents();

    // Used by the window layer.
    int TakeMessageBoxAnswer(std::string_view text, std::string_view caption, int fallback);
    bool HasDialogAnswer() const { return !m_dialogAnswers.empty(); }
    std::function<int(Dialog&)> TakeDialogAnswer();
    void NoteUnansweredDialog(const std::string& caption);
    std::optional<std::string> TakeFileDialogAnswer(const FileDialogSpec& spec);
    void CountBeep() { ++m_beeps; }

private:
    std::deque<int> m_boxAnswers;
    std::deque<std::function<int(Dialog&)>> m_dialogAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::vector<ShownBox> m_boxes;
    std::vector<std::string> m_unanswered;
    int m_beeps = 0;
};

}  // namespace ui
