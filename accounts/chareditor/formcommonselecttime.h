// The time picker: asks the operator for one date and time, the date from a date control and
// the time of day from a time control.
#pragma once

#include <string>

#include "foundation/db/timestamp.h"
#include "platform/ui/datetimectrl.h"
#include "platform/ui/dialog.h"

class CFormCommonSelectTime : public ui::Dialog {
public:
    static constexpr int IDC_CAPTION = 1589, IDC_DATE = 1577, IDC_TIME = 1579;

    CFormCommonSelectTime();

    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    void SetTime(const Timestamp& time);
    // The date of the date control with the time of day of the time control.
    Timestamp GetTime() const;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void OnInitDialog() override;

private:
    std::string m_caption;
    ui::DateTime m_date, m_time;
};
