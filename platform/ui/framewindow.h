// The program's top-level window: menu with commands by id, status bar, a central pane,
// caption and icon. The standard commands (exit, cut/copy/paste, status bar, next and
// previous pane) are the frame's own; an entry with neither a standard command nor a
// handler is shown disabled.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace ui {

class ClosingWindow;

namespace StdCommand {
enum : int {
    Exit = 57665,
    Cut = 57635,
    Copy = 57634,
    Paste = 57637,
    ViewStatusBar = 59392,
    About = 57664,
    NextPane = 57680,
    PrevPane = 57681,
};
}

struct MenuEntry {
    int id;  // 0: a separator
    const char* text = "";
};

struct MenuPopup {
    const char* title;
    std::vector<MenuEntry> entries;
};

class FrameWindow {
public:
    FrameWindow();
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    QWidget* Widget() const;
    void Resize(int width, int height);
    void SetMenu(const std::vector<MenuPopup>& popups);
    void OnCommand(int id, std::function<void()> handler);
    bool IsCommandEnabled(int id) const;
    // As the user's choice of the menu entry; nothing happens when it is disabled.
    void Command(int id);

    // The status bar: the message pane and the caps-lock, num-lock and scroll-lock indicators.
    void CreateStatusBar();
    bool IsStatusBarShown() const;
    void SetStatusText(std::string_view text);

    // The widget filling the frame, and the panes F6 and Shift+F6 move the focus between.
    void SetCentralWidget(QWidget* widget);
    void SetPanes(std::vector<QWidget*> panes);

    void SetWindowText(std::string_view caption);
    std::string GetWindowText() const;
    // The program's icon as XPM lines.
    void SetIcon(const char* const* xpm);
    void Show();
    // As the user's closing of the window: runs what OnClose gave, then closes.
    void Close();
    // beforeClosing runs whenever the window is asked to close, before it does, while the window
    // and what it shows still stand.
    void OnClose(std::function<void()> beforeClosing);
    // Runs fn on the UI thread once the events waiting now (the first showing of the window
    // among them) are handled; not at all when the window is gone by then.
    void RunWhenIdle(std::function<void()> fn);

private:
    void UpdateCommandStates();
    void MovePaneFocus(int step);

    std::unique_ptr<ClosingWindow> m_window;
    std::map<int, std::function<void()>> m_handlers;
    std::map<int, QAction*> m_actions;
    std::vector<QWidget*> m_panes;
};

}  // namespace ui
