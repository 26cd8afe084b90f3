// What one run of the remote service client answered, read from its output in this one place.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct ServiceReply {
    enum class Outcome {
        Done,     // the request was carried out; state holds the state the client last saw
        Refused,  // the service manager refused the start, control or query itself
        Failed,   // the host, the logon, the service manager or the service could not be reached
    };

    Outcome outcome = Outcome::Failed;
    // 1 stopped, 2 start pending, 3 stop pending, 4 running, 5 continue pending, 6 pause pending,
    // 7 paused; 0 when the output named none.
    int state = 0;
    std::uint32_t error = 0;  // a system error code when not Done
    std::string detail;       // the output line the reply was read from

    // Reads the client's merged standard output and error, and its exit code. The first line
    // that the client writes for a result decides; progress dots and configuration lines are
    // passed over.
    static ServiceReply Parse(const std::string& output, int exitCode);
};

}  // namespace platform
