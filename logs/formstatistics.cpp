#include "logs/formstatistics.h"

CFormStatistics* g_pFormStatistics = nullptr;

namespace {
constexpr ui::ControlSpec kControls[] = {
    {CFormStatistics::IDC_CHECK_REAL_TIME_CONNECTOR, ui::Kind::Button, "Check Real Time Connector"},
};
}  // namespace

std::span<const ui::ControlSpec> CFormStatistics::ControlTable() const { return kControls; }

CFormStatistics::~CFormStatistics() {
    if (g_pFormStatistics == this) g_pFormStatistics = nullptr;
}

void CFormStatistics::OnInitialUpdate() {
    CToolForm::OnInitialUpdate();
    g_pFormStatistics = this;
}

void CFormStatistics::ApplyOperatorLevel(std::uint8_t level) {
    EnableItem(IDC_CHECK_REAL_TIME_CONNECTOR, level < 2);
}
