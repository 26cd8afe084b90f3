/*
 * Decides from an entry's gate and the operator's level whether a tool form may be opened, and
 * finds a table entry by its tree key.
 */
#include "shell/kit/tooltable.h"

#include <algorithm>

#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "shell/kit/toolkeys.h"

namespace {

constexpr int kEnglishUS = 1033;

}  // namespace

bool MayOpen(const ToolEntry& entry, std::uint8_t level, int uiLanguage) {
    // With nobody logged on the gate is skipped entirely.
    if (level == LoggedOperator::kNobody) return entry.key == ToolKey::kLogon;
    switch (entry.gate) {
        case ToolGate::Everyone: return true;
        case ToolGate::ServerStatus:
            // Refused only for levels numbered above kMaster when the language is kEnglishUS; any
            // other language admits every level.
            return !(level > OperatorLevel::kMaster && uiLanguage == kEnglishUS);
        case ToolGate::DeveloperOnly: return level == OperatorLevel::kDeveloper;
        case ToolGate::MasterOrAbove: return level <= OperatorLevel::kMaster;
        case ToolGate::NotEngineer: return level != OperatorLevel::kEngineer;
    }
    return false;
}

const ToolEntry* FindTool(std::span<const ToolEntry> tools, int key) {
    auto found = std::ranges::find(tools, key, &ToolEntry::key);
    return found == tools.end() ? nullptr : &*found;
}
