// The statistics tool form.
#pragma once

#include "shell/kit/toolform.h"

class CFormStatistics : public CToolForm {
public:
    static constexpr int IDC_CHECK_REAL_TIME_CONNECTOR = 1160;

    CFormStatistics() : CToolForm(17) {}
    ~CFormStatistics() override;

    // The real-time connector check is for Developers and Masters only.
    void ApplyOperatorLevel(std::uint8_t level) override;

protected:
    void OnInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
};

extern CFormStatistics* g_pFormStatistics;
