/*
 * Each window adds itself to a process-wide list when constructed and leaves it when destroyed.
 * Build makes the controls from the subclass's table, keys them by id and routes their
 * notifications to Dispatch. Only then does it let the subclass connect its handlers, so the
 * handlers find the controls in place. Dispatch calls every handler registered for a
 * notification's id and event.
 */
#include "platform/ui/window.h"

#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "platform/ui/comboctrl.h"
#include "platform/ui/controlbuilder.h"
#include "platform/ui/dataexchange.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/ipaddressctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/progressctrl.h"
#include "platform/ui/qtext.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/spinctrl.h"

namespace ui {

namespace {
// A function-local static exists before the first window adds itself, whatever the order of static
// initialisation.
std::vector<Window*>& LiveWindows() {
    static std::vector<Window*> windows;
    return windows;
}
}  // namespace

Window::Window() { LiveWindows().push_back(this); }

Window::~Window() {
    Destroy();
    std::erase(LiveWindows(), this);
}

const std::vector<Window*>& Window::All() { return LiveWindows(); }

QWidget* Window::Widget() const { return static_cast<QWidget*>(m_widget.data()); }

// Notifications stop first, so that nothing reaches a window being taken down; the widgets
// go before the controls that wrap them.
void Window::Destroy() {
    for (auto& [id, control] : m_controls) control->SetNotifySink(nullptr);
    // Clearing the timers deletes them, so no timeout can reach OnTimer after this point.
    m_timers.clear();
    // The QPointer is null when Qt has already deleted the widget, and deleting null does nothing.
    delete m_widget.data();
    m_widget = nullptr;
    m_controls.clear();
    m_handlers.clear();
}

std::string Window::FontFace() const {
    return m_widget ? FromQ(Widget()->font().family()) : std::string();
}

void Window::Build(QWidget* widget) {
    m_widget = widget;
    int unaddressed = -1;
    for (auto& control : BuildControls(widget, ControlTable())) {
        // Controls with id 0 get the keys -1, -2, … in table order, so the window owns them
        // without a clash. Two unaddressed labels get -1 and -2. Item refuses id 0, so these
        // controls cannot be looked up.
        int key = control->Id() != 0 ? control->Id() : unaddressed--;
        control->SetNotifySink([this](const Notify& n) { Dispatch(n); });
        m_controls[key] = std::move(control);
    }
    ConnectHandlers();
}

void Window::Adopt(std::unique_ptr<Control> control) {
    control->SetNotifySink([this](const Notify& n) { Dispatch(n); });
    // An id already present is overwritten, which destroys the control held under it.
    m_controls[control->Id()] = std::move(control);
}

bool Window::HasItem(int id) const { return id != 0 && m_controls.count(id) != 0; }

Control& Window::Item(int id) const {
    auto found = m_controls.find(id);
    // qFatal ends the program; id 0 is refused even when a control was adopted under it.
    if (id == 0 || found == m_controls.end())
        qFatal("window layer: the window has no control %d", id);
    return *found->second;
}

template <class T>
T& Window::ItemAs(int id, const char* kind) const {
    auto* control = dynamic_cast<T*>(&Item(id));
    if (!control) qFatal("window layer: control %d is not %s", id, kind);
    return *control;
}

EditCtrl& Window::Edit(int id) const { return ItemAs<EditCtrl>(id, "an edit"); }
ComboCtrl& Window::Combo(int id) const { return ItemAs<ComboCtrl>(id, "a combo box"); }
ListBoxCtrl& Window::ListBox(int id) const { return ItemAs<ListBoxCtrl>(id, "a list box"); }
ReportList& Window::List(int id) const { return ItemAs<ReportList>(id, "a report list"); }
DateTimeCtrl& Window::DateTime(int id) const { return ItemAs<DateTimeCtrl>(id, "a date or time picker"); }
IpAddressCtrl& Window::IpAddress(int id) const { return ItemAs<IpAddressCtrl>(id, "an IP address control"); }
SpinCtrl& Window::Spin(int id) const { return ItemAs<SpinCtrl>(id, "a spin control"); }
ProgressCtrl& Window::Progress(int id) const { return ItemAs<ProgressCtrl>(id, "a progress bar"); }

void Window::SetItemText(int id, std::string_view text) const { Item(id).SetText(text); }
std::string Window::GetItemText(int id) const { return Item(id).Text(); }
void Window::EnableItem(int id, bool enable) const { Item(id).Enable(enable); }
void Window::ShowItem(int id, bool show) const { Item(id).Show(show); }

bool Window::UpdateData(bool save) {
    if (!IsCreated()) return false;
    DataExchange dx(*this, save);
    DoDataExchange(dx);
    return !dx.Failed();
}

void Window::SetWindowText(std::string_view caption) {
    if (m_widget) Widget()->setWindowTitle(ToQ(caption));
}

std::string Window::GetWindowText() const { return m_widget ? FromQ(Widget()->windowTitle()) : ""; }

void Window::Show(bool show) {
    if (m_widget) Widget()->setVisible(show);
}

bool Window::IsShown() const { return m_widget && !Widget()->isHidden(); }

void Window::SetTimer(int id, int intervalMs) {
    auto& timer = m_timers[id];
    // Setting a timer again keeps its QTimer and connection, so no second callback is added; start
    // restarts it with the new interval.
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] { OnTimer(id); });
    }
    timer->start(intervalMs);
}

// Erasing the entry deletes the QTimer, which stops it; an id that was never set is ignored.
void Window::KillTimer(int id) { m_timers.erase(id); }

void Window::On(int id, Event event, Handler handler) {
    // The multimap keeps several handlers for one id and event. A new one goes after those already
    // present, and Dispatch calls them in that order.
    m_handlers.emplace(std::make_pair(id, event), std::move(handler));
}

void Window::Dispatch(const Notify& notify) const {
    auto [first, last] = m_handlers.equal_range({notify.id, notify.event});
    for (auto it = first; it != last; ++it) it->second(notify);
}

}  // namespace ui
