/*
 * Builds the top-level window on a QMainWindow subclass that runs a caller's hook before each
 * close. Menu entries become QActions kept by command id in m_actions, and triggering one goes
 * through Command. Command prefers a handler given to OnCommand, then falls back to the frame's
 * own exit, status-bar toggle and cut/copy/paste on the focused edit. SetMenu and OnCommand both
 * re-run UpdateCommandStates, so the order of the two calls does not matter. F6 and Shift+F6 move
 * the focus around the widgets given to SetPanes.
 */
#include "platform/ui/framewindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include "platform/ui/qtext.h"

namespace ui {

// The main window, which runs what must be done before it closes. A close asked for meanwhile
// does not reach it then: Qt drops one the program asks for while a close runs, and one from the
// window system waits with the user's input until the close is done.
class ClosingWindow : public QMainWindow {
public:
    // Empty until OnClose sets it; while it is empty, a close runs nothing first.
    std::function<void()> beforeClosing;

protected:
    void closeEvent(QCloseEvent* event) override {
        if (beforeClosing) beforeClosing();
        // The event is accepted whatever the hook did, so the hook cannot stop the close.
        event->accept();
    }
};

namespace {

// Only cut, copy and paste get a key sequence; every other id gets an empty one, so its entry has
// no key binding.
QKeySequence ShortcutOf(int id) {
    switch (id) {
        case StdCommand::Cut: return QKeySequence::Cut;
        case StdCommand::Copy: return QKeySequence::Copy;
        case StdCommand::Paste: return QKeySequence::Paste;
        default: return {};
    }
}

// The editing commands act on the edit that has the keyboard focus.
void EditFocused(int id) {
    // A null focus, or a focus widget that is neither a QLineEdit nor a QPlainTextEdit, makes both
    // casts null, and nothing happens.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (id == StdCommand::Cut) line->cut();
        if (id == StdCommand::Copy) line->copy();
        if (id == StdCommand::Paste) line->paste();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        if (id == StdCommand::Cut) plain->cut();
        if (id == StdCommand::Copy) plain->copy();
        if (id == StdCommand::Paste) plain->paste();
    }
}

}  // namespace

FrameWindow::FrameWindow() : m_window(std::make_unique<ClosingWindow>()) {
    // The shortcuts are children of the window, so Qt deletes them with it. With their default
    // window context, they work wherever the focus is inside the window.
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), m_window.get());
    QObject::connect(next, &QShortcut::activated, [this] { MovePaneFocus(+1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), m_window.get());
    QObject::connect(previous, &QShortcut::activated, [this] { MovePaneFocus(-1); });
}

// Defined here, where ClosingWindow is complete, because the unique_ptr's deleter needs the full
// type.
FrameWindow::~FrameWindow() = default;

QWidget* FrameWindow::Widget() const { return m_window.get(); }
void FrameWindow::Resize(int width, int height) { m_window->resize(width, height); }

void FrameWindow::SetMenu(const std::vector<MenuPopup>& popups) {
    for (const auto& popup : popups) {
        QMenu* menu = m_window->menuBar()->addMenu(ToQ(popup.title));
        for (const auto& entry : popup.entries) {
            if (entry.id == 0) {
                menu->addSeparator();
                continue;
            }
            // "\t" separates an entry's text from the shortcut it shows.
            QString text = ToQ(entry.text).section('\t', 0, 0);
            // A text of "Copy\tCtrl+C" gives the entry "Copy"; the key binding comes from
            // ShortcutOf, not from the text.
            QAction* action = menu->addAction(text);
            action->setShortcut(ShortcutOf(entry.id));
            // The binding acts only while the action's own widget has the focus, so Ctrl+C and the
            // like reach the focused edit directly instead of being taken by the menu.
            action->setShortcutContext(Qt::WidgetShortcut);
            int id = entry.id;
            QObject::connect(action, &QAction::triggered, [this, id] { Command(id); });
            // The status bar starts shown, so its entry starts checked; Command keeps the check in
            // step on each toggle.
            if (id == StdCommand::ViewStatusBar) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            // A later entry with the same id replaces the earlier one in the map; only actions in
            // the map are enabled, disabled or checked later.
            m_actions[id] = action;
        }
    }
    // Qt creates actions enabled; this disables those with neither a standard meaning nor a
    // handler.
    UpdateCommandStates();
}

void FrameWindow::OnCommand(int id, std::function<void()> handler) {
    // A second handler for the same id replaces the first.
    m_handlers[id] = std::move(handler);
    UpdateCommandStates();
}

bool FrameWindow::IsCommandEnabled(int id) const {
    switch (id) {
        case StdCommand::Exit:
        case StdCommand::Cut:
        case StdCommand::Copy:
        case StdCommand::Paste:
        // These five are handled by Command itself. About, NextPane, PrevPane and any other id are
        // enabled only with a handler.
        case StdCommand::ViewStatusBar: return true;
        default: return m_handlers.count(id) != 0;
    }
}

void FrameWindow::Command(int id) {
    if (!IsCommandEnabled(id)) return;
    // A handler is used even for a standard id, so a caller can take over Exit or the clipboard
    // commands.
    if (auto handler = m_handlers.find(id); handler != m_handlers.end()) {
        handler->second();
        return;
    }
    switch (id) {
        // Close goes through closeEvent, so the OnClose hook still runs.
        case StdCommand::Exit: Close(); break;
        case StdCommand::ViewStatusBar: {
            // A shown bar is hidden and its entry unchecked; a hidden one is shown and checked.
            bool show = !IsStatusBarShown();
            m_window->statusBar()->setVisible(show);
            if (auto action = m_actions.find(id); action != m_actions.end())
                action->second->setChecked(show);
            break;
        }
        // Only Cut, Copy and Paste reach here, because every other enabled id without a handler is
        // caught above.
        default: EditFocused(id);
    }
}

void FrameWindow::UpdateCommandStates() {
    for (auto& [id, action] : m_actions) action->setEnabled(IsCommandEnabled(id));
}

void FrameWindow::CreateStatusBar() {
    QStatusBar* bar = m_window->statusBar();
    bar->showMessage("Ready");
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(indicator, bar);
        pane->setEnabled(false);
        pane->setAlignment(Qt::AlignCenter);
        // Every pane is as wide as "SCRL" plus 12 pixels, so all three have the same width.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance("SCRL") + 12);
        bar->addPermanentWidget(pane);
    }
}

// isHidden reports only an explicit hide, so the bar counts as shown even before the window itself
// is first shown.
bool FrameWindow::IsStatusBarShown() const { return !m_window->statusBar()->isHidden(); }
void FrameWindow::SetStatusText(std::string_view text) { m_window->statusBar()->showMessage(ToQ(text)); }
void FrameWindow::SetCentralWidget(QWidget* widget) { m_window->setCentralWidget(widget); }
// The order given is the order F6 follows.
void FrameWindow::SetPanes(std::vector<QWidget*> panes) { m_panes = std::move(panes); }

void FrameWindow::MovePaneFocus(int step) {
    if (m_panes.empty()) return;
    int count = static_cast<int>(m_panes.size());
    // When the focus is in no pane, the first pane counts as current. F6 then goes to the second
    // pane, and Shift+F6 to the last.
    int current = 0;
    for (int i = 0; i < count; ++i)
        if (m_panes[static_cast<std::size_t>(i)]->isAncestorOf(QApplication::focusWidget()) ||
            m_panes[static_cast<std::size_t>(i)] == QApplication::focusWidget())
            current = i;
    // C++ % keeps the sign, hence the added count. With 3 panes, current 0 and step -1: (-1 % 3 +
    // 3) % 3 = 2, the last pane.
    int next = ((current + step) % count + count) % count;
    // Tab as the reason makes widgets act as if reached by the Tab key; for example, a line edit
    // selects its text.
    m_panes[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
}

void FrameWindow::SetWindowText(std::string_view caption) { m_window->setWindowTitle(ToQ(caption)); }
std::string FrameWindow::GetWindowText() const { return FromQ(m_window->windowTitle()); }

void FrameWindow::SetIcon(const char* const* xpm) {
    QIcon icon{QPixmap(xpm)};
    m_window->setWindowIcon(icon);
    // Also set for the application, so dialogs and other windows show the same icon.
    QApplication::setWindowIcon(icon);
}

void FrameWindow::RunWhenIdle(std::function<void()> fn) {
    // A zero delay queues fn behind the events already waiting, with the window as the context
    // object.
    QTimer::singleShot(0, m_window.get(), std::move(fn));
}

void FrameWindow::Show() {
    m_window->show();
    // repaint paints at once, without waiting for the event loop to handle the show.
    m_window->repaint();
}

void FrameWindow::Close() { m_window->close(); }

void FrameWindow::OnClose(std::function<void()> beforeClosing) {
    // Replaces any hook given before.
    m_window->beforeClosing = std::move(beforeClosing);
}

}  // namespace ui
