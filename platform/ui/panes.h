// The frame's panes: splitters that size their panes, and the form pane that shows one of
// its forms at a time (each in a scrolling view, as form views scroll).
#pragma once

#include <vector>

class QSplitter;
class QStackedWidget;
class QWidget;

namespace ui {

class Form;

class Splitter {
public:
    enum class Orientation { Horizontal, Vertical };
    Splitter(Orientation orientation, QWidget* parent);

    QWidget* Widget() const;
    // Appends a pane with its initial size along the splitter (width or height).
    void AddPane(QWidget* pane, int initialSize);
    // The pane that takes what the window gains beyond the initial sizes (at first the last).
    void SetGrowingPane(int index);

private:
    void ApplyStretch();

    QSplitter* m_splitter;
    std::vector<int> m_sizes;
    int m_growing = -1;
};

class FormPane {
public:
    explicit FormPane(QWidget* parent);

    QWidget* Widget() const;
    // Takes the form's window into the pane, hidden.
    void Add(Form& form);
    // Puts the form on view; the one on view before is hidden.
    void ShowForm(Form& form);
    Form* Current() const { return m_current; }

private:
    QStackedWidget* m_stack;
    std::vector<std::pair<Form*, QWidget*>> m_forms;
    Form* m_current = nullptr;
};

}  // namespace ui
