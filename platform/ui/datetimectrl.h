// A date picker or time picker holding one local date and time, or showing none.
#pragma once

#include "platform/ui/control.h"

namespace ui {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

class DateTimeCtrl : public Control {
public:
    DateTimeCtrl(const ControlSpec& spec, QWidget* parent);

    // false when the value is not a valid date and time (the control keeps its value).
    bool SetTime(const DateTime& value);
    DateTime GetTime() const;
    // Shows no date or time until the next SetTime; GetTime then answers the earliest value
    // the control can hold.
    void Clear();
    // The date or time as shown; empty while cleared.
    std::string Text() const override;
};

}  // namespace ui
