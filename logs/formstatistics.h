// The statistics tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormStatistics : public CToolForm {
public:
    static constexpr int IDC_CHECK_REAL_TIME_CONNECTOR = 1160;

    explicit CFormStatistics(ConsoleContext& context)
        : CToolForm(context, ToolKey::kStatistics) {}

    // The real-time connector check is for Developers and Masters only.
    void ApplyOperatorLevel(std::uint8_t level) override;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
};
