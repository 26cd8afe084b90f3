/*
 * Asks for one date and time. SetTime and SetCaption prepare the dialog, and the date and time
 * pickers edit separate copies. GetTime then joins the date of one with the time of day of the
 * other.
 */
#include "accounts/chareditor/formcommonselecttime.h"

#include <ctime>

#include "platform/ui/dataexchange.h"
#include "shell/kit/localdatetime.h"

namespace {

using Dialog = CFormCommonSelectTime;

// Button 1 is the default button.
constexpr ui::ControlSpec kControls[] = {
    {Dialog::IDC_CAPTION, ui::Kind::Static, "Time"},
    {Dialog::IDC_DATE, ui::Kind::DatePicker, "", ui::Flag::NewRow},
    {Dialog::IDC_TIME, ui::Kind::TimePicker, ""},
    {1, ui::Kind::Button, "확인", ui::Flag::Default | ui::Flag::NewRow},
    {2, ui::Kind::Button, "취소"},
};

}  // namespace

// Both start at the local current time. m_time is declared after m_date, so it copies the value
// that has already been set.
CFormCommonSelectTime::CFormCommonSelectTime()
    : ui::Dialog("Time"), m_date(LocalNow()), m_time(m_date) {}

void CFormCommonSelectTime::SetTime(const Timestamp& time) {
    // The timestamp's fraction is dropped.
    m_date = m_time = {time.year, time.month, time.day, time.hour, time.minute, time.second};
}

Timestamp CFormCommonSelectTime::GetTime() const {
    const auto part = [](int value) { return static_cast<std::uint16_t>(value); };
    return {part(m_date.year),
            part(m_date.month),
            part(m_date.day),
            part(m_time.hour),
            part(m_time.minute),
            part(m_time.second),
            0};
}

std::span<const ui::ControlSpec> CFormCommonSelectTime::ControlTable() const { return kControls; }

void CFormCommonSelectTime::DoDataExchange(ui::DataExchange& dx) {
    dx.DateTime(IDC_DATE, m_date);
    dx.DateTime(IDC_TIME, m_time);
}

// The caption is set only here, so SetCaption has to come before the dialog opens.
void CFormCommonSelectTime::OnInitDialog() { SetItemText(IDC_CAPTION, m_caption); }
