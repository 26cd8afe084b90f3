// The operator levels and the rules that read them: which pages an operator may write on and
// which levels an operator may grant.
#pragma once

#include <cstdint>

namespace OperatorLevel {
constexpr std::uint8_t kDeveloper = 0, kMaster = 1, kChiefOperator = 2, kOperator = 3,
                       kObserver = 4, kEngineer = 5;
}  // namespace OperatorLevel

// The gate of a page tied to a menu-authority row: a Developer writes everywhere, an Observer
// nowhere, every other level up to the row's required level.
constexpr bool MayWrite(std::uint8_t level, std::uint8_t requiredLevel) {
    return level == OperatorLevel::kDeveloper ||
           (level != OperatorLevel::kObserver && level <= requiredLevel);
}

// The gate of a writing page without a menu-authority row: every level but the Observer.
constexpr bool MayWriteUngated(std::uint8_t level) { return level != OperatorLevel::kObserver; }

// Whether an operator of granterLevel may give an operator the level: one of the six levels,
// and never more authority than the granter's own (a lower level number), so only a Developer
// grants Developer.
constexpr bool MayGrantLevel(std::uint8_t granterLevel, std::uint8_t level) {
    return level >= granterLevel && level <= OperatorLevel::kEngineer;
}
