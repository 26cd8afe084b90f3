// The logged-on operator: what the logon form stores and every authority rule reads.
#pragma once

#include <cstdint>
#include <string>

struct OperatorSession {
    static constexpr std::uint8_t kNobody = 255;

    static inline std::string strLogonID;
    static inline std::string strLogonPassword;
    static inline std::string strLocalIP;
    // The operator number of the last logon the operator database answered; 0 when refused.
    static inline std::int32_t nLogonResult = 0;
    // 255 nobody logged on, 0 Developer, 1 Master, 2 Chief Operator, 3 Operator,
    // 4 Observer, 5 Engineer.
    static inline std::uint8_t byLevel = kNobody;
};
