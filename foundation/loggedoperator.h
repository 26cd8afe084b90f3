// The logged-on operator: what the logon form sets, and what every authority rule and action
// record reads. The password is not kept.
#pragma once

#include <cstdint>
#include <string>

struct LoggedOperator {
    static constexpr std::uint8_t kNobody = 255;

    std::string id;
    // The operator number of the last logon the operator database answered; 0 when refused.
    std::int32_t number = 0;
    // 255 nobody logged on, 0 Developer, 1 Master, 2 Chief Operator, 3 Operator,
    // 4 Observer, 5 Engineer.
    std::uint8_t level = kNobody;
    // The console's address toward the operator database.
    std::string address;
};
