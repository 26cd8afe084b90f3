// What forms, property pages and dialogs share: controls built from the class's control
// table and found by id, dialog data exchange, handlers connected by id and notification,
// window timers and the caption.
//
// A window class declares
//   static constexpr ui::ControlSpec kControls[] = {{IDC_LEVEL, ui::Kind::NumberEdit, "Level"}, ...};
//   std::span<const ui::ControlSpec> ControlTable() const override { return kControls; }
//   void DoDataExchange(ui::DataExchange& dx) override { dx.Text(IDC_LEVEL, m_level, 0, 255); }
//   void ConnectHandlers() override { On(IDC_APPLY, ui::Event::Clicked, &CMyPage::OnApply); }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QPointer>

#include "platform/ui/control.h"

class QTimer;
class QWidget;

namespace ui {

class ComboCtrl;
class DataExchange;
class DateTimeCtrl;
class EditCtrl;
class IpAddressCtrl;
class ListBoxCtrl;
class ProgressCtrl;
class ReportList;
class SpinCtrl;

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsCreated() const { return m_widget != nullptr; }
    QWidget* Widget() const;

    // Controls by id. Asking for an id the table does not have, or for the wrong kind, is a
    // programming error and ends the program with a message naming the id.
    bool HasItem(int id) const;
    Control& Item(int id) const;
    EditCtrl& Edit(int id) const;
    ComboCtrl& Combo(int id) const;
    ListBoxCtrl& ListBox(int id) const;
    ReportList& List(int id) const;
    DateTimeCtrl& DateTime(int id) const;
    IpAddressCtrl& IpAddress(int id) const;
    SpinCtrl& Spin(int id) const;
    ProgressCtrl& Progress(int id) const;

    void SetItemText(int id, std::string_view text) const;
    std::string GetItemText(int id) const;
    void EnableItem(int id, bool enable = true) const;
    void ShowItem(int id, bool show = true) const;

    // Moves values between members and controls through DoDataExchange: save true reads the
    // controls (stopping with a message at the first value out of range), false shows the
    // members. false when a value was refused.
    bool UpdateData(bool save = true);

    void SetWindowText(std::string_view caption);
    std::string GetWindowText() const;
    void Show(bool show = true);
    bool IsShown() const;

    // Calls OnTimer(id) every interval milliseconds on the UI thread until KillTimer(id).
    void SetTimer(int id, int intervalMs);
    void KillTimer(int id);

    // The id the window has as a child of its parent window (the class library's child id).
    int ChildId() const { return m_childId; }
    void SetChildId(int id) { m_childId = id; }

    // The face name of the window's font.
    std::string FontFace() const;

    // Every window that exists, oldest first (the test driver finds windows by class here).
    static const std::vector<Window*>& All();

protected:
    virtual std::span<const ControlSpec> ControlTable() const { return {}; }
    virtual void DoDataExchange(DataExchange&) {}
    virtual void ConnectHandlers() {}
    virtual void OnTimer(int) {}

    // Builds the window's widget under parent from the control table, then connects the
    // handlers. The subclasses call it when they create their window.
    void Build(QWidget* widget);

    using Handler = std::function<void(const Notify&)>;
    void On(int id, Event event, Handler handler);
    template <class T>
    void On(int id, Event event, void (T::*handler)()) {
        T* self = static_cast<T*>(this);
        On(id, event, [self, handler](const Notify&) { (self->*handler)(); });
    }
    template <class T>
    void On(int id, Event event, void (T::*handler)(const Notify&)) {
        T* self = static_cast<T*>(this);
        On(id, event, [self, handler](const Notify& n) { (self->*handler)(n); });
    }
    // Adds a control made by the window itself (not from its table), e.g. a list over a pane.
    void Adopt(std::unique_ptr<Control> control);
    // Takes the window's widget and controls down; members keep their values.
    void Destroy();

private:
    template <class T>
    T& ItemAs(int id, const char* kind) const;
    void Dispatch(const Notify& notify) const;

    QPointer<QObject> m_widget;  // null once Qt has deleted the widget
    int m_childId = 0;
    std::map<int, std::unique_ptr<Control>> m_controls;
    std::multimap<std::pair<int, Event>, Handler> m_handlers;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

}  // namespace ui
