/*
 * Feeds ServiceReply::Parse the merged output and exit code of a service-control client. It checks
 * the outcome, service state and error number that Parse reads, and the line it keeps as detail.
 * It also checks ServiceErrorText on a few numbers.
 */
#include "platform/svc/servicereply.h"

#include <gtest/gtest.h>

#include "platform/svc/serviceerrors.h"

namespace {

using platform::ServiceReply;
using Outcome = ServiceReply::Outcome;

// Each row gives the expected outcome, state and error. States follow the service state numbers,
// from 1 for stopped to 7 for paused. A bracketed number the client has no text for is taken as it
// stands, as 9 shows, and 0 means the output names no state. Error numbers follow the known
// bracketed WERR or NT_STATUS names, and output naming nothing mostly falls back to 59.
struct Case {
    const char* name;
    const char* output;
    int exitCode;
    Outcome outcome;
    int state;
    std::uint32_t error;
};

// Outputs as the service client writes them, standard output and error merged.
const Case kCases[] = {
    {"status running",
     "Alpha service is running.\nConfiguration details:\n\tControls Accepted    = 0x1\n"
     "\tDisplay Name         = Server\n",
     0, Outcome::Done, 4, 0},
    {"status stopped", "Alpha service is stopped.\n", 0, Outcome::Done, 1, 0},
    {"status start pending", "A service is start pending.\n", 0, Outcome::Done, 2, 0},
    {"status stop pending", "A service is stop pending.\n", 0, Outcome::Done, 3, 0},
    {"status continue pending", "A service is resume pending.\n", 0, Outcome::Done, 5, 0},
    {"status pause pending", "A service is pause pending.\n", 0, Outcome::Done, 6, 0},
    {"status paused", "A service is paused.\n", 0, Outcome::Done, 7, 0},
    {"state the client has no text for", "A service is Unknown State [9].\n", 0, Outcome::Done, 9,
     0},
    {"name that holds the words", "My service is old service is running.\n", 0, Outcome::Done, 4,
     0},
    {"carriage returns", "Alpha service is paused.\r\n", 0, Outcome::Done, 7, 0},
    {"stop waited for", "..\nAlpha service is stopped.\n", 0, Outcome::Done, 1, 0},
    {"start waited for", "..\nSuccessfully started service: Delta\n", 0, Outcome::Done, 4, 0},
    {"start accepted, not running yet",
     "Failed to start service: Beta [WERR_OK]\n..............................\n", 0, Outcome::Done,
     0, 0},
    {"start refused", "Failed to start service: Beta [WERR_SERVICE_DISABLED]\n", 255,
     Outcome::Refused, 0, 1058},
    {"start of a running service", "Query status request failed.  [WERR_SERVICE_ALREADY_RUNNING]\n",
     255, Outcome::Refused, 0, 1056},
    {"stop of a stopped service", "Control service request failed.  [WERR_SERVICE_NOT_ACTIVE]\n",
     255, Outcome::Refused, 0, 1062},
    {"stop refused with a code of no name",
     "Control service request failed.  [DOS code 0x0000eadb]\n", 255, Outcome::Refused, 0, 60123},
    {"unknown service", "Failed to open service.  [WERR_SERVICE_DOES_NOT_EXIST]\n", 255,
     Outcome::Failed, 0, 1060},
    {"service manager closed", "Failed to open Service Control Manager. [WERR_ACCESS_DENIED]\n",
     255, Outcome::Failed, 0, 5},
    {"wrong password",
     "Could not connect to server 127.0.0.1\nThe username or password was not correct.\n"
     "Connection failed: NT_STATUS_LOGON_FAILURE\n",
     255, Outcome::Failed, 0, 1326},
    {"nobody listening",
     "Could not connect to server 127.0.0.1\nConnection failed: NT_STATUS_CONNECTION_REFUSED\n",
     255, Outcome::Failed, 0, 1225},
    {"connection error of no name", "Connection failed: NT_STATUS_SOMETHING_NEW\n", 255,
     Outcome::Failed, 0, 59},
    {"unknown host", "Unable to find a suitable server for domain WORKGROUP\n", 255,
     Outcome::Failed, 0, 53},
    {"services listed", "No services returned\n", 0, Outcome::Done, 0, 0},
    {"state text of no meaning", "Alpha service is sleeping.\n", 0, Outcome::Done, 0, 0},
    {"unrecognised failure", "Segmentation fault\n", 139, Outcome::Failed, 0, 59},
    {"silent failure", "", 255, Outcome::Failed, 0, 59},
};

TEST(ServiceReply, ReadsTheClientsOutput) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A bracketed DOS code is read as hex, so 0x0000eadb gives 60123. A service name that
        // itself holds 'service is' still gives 4 for running.
        ServiceReply reply = ServiceReply::Parse(c.output, c.exitCode);
        // Refused rows are start or stop requests the service turned down. Failed rows stop
        // earlier: at opening the service or its manager, at the connection, or with output that
        // names nothing.
        EXPECT_EQ(reply.outcome, c.outcome);
        EXPECT_EQ(reply.state, c.state);
        EXPECT_EQ(reply.error, c.error);
    }
}

TEST(ServiceReply, KeepsTheLineItWasReadFrom) {
    // After a connection failure, the kept line is the one naming the status, not the first line.
    EXPECT_EQ(ServiceReply::Parse("Could not connect to server h\nConnection failed: "
                                  "NT_STATUS_LOGON_FAILURE\n",
                                  255)
                  .detail,
              "Connection failed: NT_STATUS_LOGON_FAILURE");
    // When no line is recognised, this case keeps the last line.
    EXPECT_EQ(ServiceReply::Parse("...\nnet: fatal\n", 1).detail, "net: fatal");
}

// Known numbers give the system's message text; any other number gives 'ErrorCode=' followed by
// the number.
TEST(ServiceErrorText, GivesTheSystemTextOrTheNumber) {
    EXPECT_EQ(platform::ServiceErrorText(1060),
              "The specified service does not exist as an installed service.");
    EXPECT_EQ(platform::ServiceErrorText(1326), "The user name or password is incorrect.");
    EXPECT_EQ(platform::ServiceErrorText(60123), "ErrorCode=60123");
}

}  // namespace
