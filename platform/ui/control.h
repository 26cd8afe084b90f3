// One control of a window, addressed by its numeric id: the text, state and notifications
// that every kind shares. Kinds with more to offer derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <QPointer>

#include "platform/ui/controlspec.h"
#include "platform/ui/notify.h"

class QWidget;

namespace ui {

class Control {
public:
    Control(int id, Kind kind, QWidget* widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Id() const { return m_id; }
    Kind GetKind() const { return m_kind; }
    // Null once the widget is gone (a window takes its widgets down before its controls).
    QWidget* Widget() const;

    // The window text: a button's or label's caption, an edit's content, a combo's text.
    virtual void SetText(std::string_view text);
    virtual std::string Text() const;

    void Enable(bool enable = true);
    bool IsEnabled() const;
    void Show(bool show = true);
    // Not hidden by the program (its window may still be off screen).
    bool IsShown() const;
    void SetFocus();
    bool HasFocus() const;

    // Check boxes and radio buttons: 0 clear, 1 checked.
    void SetCheck(int state);
    int GetCheck() const;
    // Clears this button and every button of its radio group, which stays exclusive for the
    // next choice: the one way back to a group with no choice, which SetCheck(0) cannot give.
    void UncheckGroup();
    // Text and background colours as 0x00BBGGRR values: an edit's or a combo's text and field,
    // a check box's caption and box.
    void SetColors(std::uint32_t text, std::uint32_t background);
    void ResetColors();

    // As a user's click: does nothing on a disabled or hidden control.
    void Click();

    // Raises a notification as the user's action would; a window routes it to its handlers.
    void Fire(Event event, Notify details = {}) const;
    void SetNotifySink(std::function<void(const Notify&)> sink) { m_sink = std::move(sink); }

protected:
    // Stops notifications and deletes the widget if it still exists; a control owns its
    // widget, and kinds whose widget uses their own members call this first.
    void DeleteWidget();

private:
    int m_id;
    Kind m_kind;
    QPointer<QObject> m_widget;
    std::function<void(const Notify&)> m_sink;
};

}  // namespace ui
