#include "earlier/db/earlierprocedure.h"

#include <array>
#include <optional>

namespace EarlierProcedure {

namespace {

struct Rule {
    bool needsRun;
    std::optional<std::int64_t> wantedX;
};

// One row per result code, in the order of Answer.
constexpr std::array<Rule, 5> kRules = {{
    {false, 1},            // XIs1
    {false, 0},            // XIs0
    {true, std::nullopt},  // Ran
    {true, 1},             // RanXIs1
    {true, 0},             // RanXIs0
}};

}  // namespace

bool Decide(Answer answer, bool ran, std::int64_t x) {
    const Rule& rule = kRules[static_cast<std::size_t>(answer)];
    return (ran || !rule.needsRun) && (!rule.wantedX || x == *rule.wantedX);
}

}  // namespace EarlierProcedure
