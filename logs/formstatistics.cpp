#include "logs/formstatistics.h"

#include "foundation/operatorlevel.h"

namespace {
constexpr ui::ControlSpec kControls[] = {
    {CFormStatistics::IDC_CHECK_REAL_TIME_CONNECTOR, ui::Kind::Button, "Check Real Time Connector"},
};
}  // namespace

std::span<const ui::ControlSpec> CFormStatistics::ControlTable() const { return kControls; }

void CFormStatistics::ApplyOperatorLevel(std::uint8_t level) {
    EnableItem(IDC_CHECK_REAL_TIME_CONNECTOR, level <= OperatorLevel::kMaster);
}
