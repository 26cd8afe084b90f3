/*
 * Tests CServiceControl against a ServiceManagerPeer that listens on a local port and answers for
 * the services named in kServices. The fixture points platform::RemoteService at the peer's port,
 * then logs on with ConnectShare. Each table test then calls QueryState, Start or Stop once per
 * row. It compares three things: the returned flag, the state or error code written to the out
 * parameter, and the state the peer holds afterwards. The logon tests build their own peer and
 * control. They check that a refused or unanswered logon sets LastError and that later calls
 * answer that same code.
 */
#include "foundation/servicecontrol.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/svc/remoteservice.h"
#include "tests/support/scratchdir.h"
#include "tests/support/servicemanagerpeer.h"

namespace {

// Used both as the logon host and as the host of every service call, so all the table tests go
// through the one logon made in SetUp.
constexpr const char* kHost = "127.0.0.1";
constexpr const char* kUser = "operator";
// Characters that a command line or the client's account syntax would take apart.
constexpr const char* kPassword = "Pa55%w o'rd\"!";

// The peer's services as JSON, each name mapping to a state number. The tests below show the
// effect of the other keys. "Hanging" (state 1, pending -1) ends at state 2 after Start.
// "Starting" (state 2, pending -1) refuses Stop with 1061. "Stubborn" refuses Stop with its
// stopError 1052 and stays at 4.
constexpr const char* kServices =
    R"({"Running": {"state": 4}, "Stopped": {"state": 1}, "Paused": {"state": 7},)"
    R"( "Hanging": {"state": 1, "pending": -1}, "Starting": {"state": 2, "pending": -1},)"
    R"( "Stubborn": {"state": 4, "stopError": 1052}})";

class ServiceControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetPort is called on the class, not on m_control, so it holds for the whole process.
        // Each test sets it again for its own peer, and before the logon so the logon reaches that
        // port.
        platform::RemoteService::SetPort(m_peer.port());
        // An ASSERT in SetUp ends the test before its body runs, so no table row is checked
        // without a logon.
        ASSERT_TRUE(m_control.ConnectShare(kUser, kPassword, kHost));
    }

    // Members are built in declaration order and destroyed in reverse. The scratch directory
    // exists before the peer and the control and outlives both.
    ScratchDir m_dir;
    ServiceManagerPeer m_peer{kUser, kPassword, kServices};
    CServiceControl m_control;
};

// One table row: the call's return flag (1 or 0), the value written to the out parameter, and the
// state the peer reports for the service afterwards.
struct Case {
    const char* service;
    int result;
    int state;      // the state or error code answered
    int peerState;  // the state the service manager holds afterwards
};

// A query never changes a state. An unknown service answers 0 and error 1060, and the peer reports
// 0 for a name it does not hold.
TEST_F(ServiceControlTest, QueryStateAnswersTheStateOrTheError) {
    const Case cases[] = {
        {"Running", 1, 4, 4},
        {"Stopped", 1, 1, 1},
        {"Paused", 1, 7, 7},
        {"Missing", 0, 1060, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        // Preset to -1 so that a call that writes nothing fails the comparison.
        int state = -1;
        EXPECT_EQ(m_control.QueryState(state, kHost, c.service), c.result);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(m_peer.StateOf(c.service), c.peerState);
    }
}

// Start counts an already running service as a success with state 4. "Hanging" succeeds but is
// left at state 2. A paused service is refused with 1056 and stays at 7.
TEST_F(ServiceControlTest, StartCountsARunningServiceAsStarted) {
    const Case cases[] = {
        {"Stopped", 1, 4, 4},   {"Running", 1, 4, 4},    {"Hanging", 1, 2, 2},
        {"Paused", 0, 1056, 7}, {"Missing", 0, 1060, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        int state = -1;
        EXPECT_EQ(m_control.Start(state, kHost, c.service), c.result);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(m_peer.StateOf(c.service), c.peerState);
    }
}

// Stop counts an already stopped service as a success. "Stubborn" is refused with its configured
// 1052 and stays running (4). "Starting" is refused with 1061 and stays at 2.
TEST_F(ServiceControlTest, StopCountsAStoppedServiceAsStopped) {
    const Case cases[] = {
        {"Running", 1, 1, 1},     {"Stopped", 1, 1, 1},    {"Stubborn", 0, 1052, 4},
        {"Starting", 0, 1061, 2}, {"Missing", 0, 1060, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        int state = -1;
        EXPECT_EQ(m_control.Stop(state, kHost, c.service), c.result);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(m_peer.StateOf(c.service), c.peerState);
    }
}

// Six CServiceControl objects query at the same time, one per thread. None of them calls
// ConnectShare, yet each is expected to read 4, so the fixture's logon for kHost serves them as
// well.
TEST_F(ServiceControlTest, ThreadsQueryAtOnce) {
    std::vector<int> states(6, -1);
    std::vector<std::thread> threads;
    for (int& state : states)
        threads.emplace_back([&state] { CServiceControl().QueryState(state, kHost, "Running"); });
    // All threads are joined before any state is read, so the reads race with no writer.
    for (auto& thread : threads) thread.join();
    for (int state : states) EXPECT_EQ(state, 4);
}

TEST_F(ServiceControlTest, NamesThatAreNoNamesAreRefusedBeforeTheHostIsAsked) {
    // An empty name and a name with an embedded newline are both answered with return 0 and code
    // 123.
    for (const char* service : {"", "Running\nAlpha service is running."}) {
        int state = -1;
        EXPECT_EQ(m_control.QueryState(state, kHost, service), 0);
        EXPECT_EQ(state, 123);
    }
}

// Builds its own peer and control without the fixture, so the only logon tried for this host is
// the failing one.
TEST(ServiceControlLogon, AWrongPasswordIsRefusedAndLeavesNoLogon) {
    ScratchDir dir;
    ServiceManagerPeer peer(kUser, kPassword, kServices);
    // Points the client at this peer before the control is made and used.
    platform::RemoteService::SetPort(peer.port());
    CServiceControl control;
    // A host text of its own, so no logon of another test in this process can stand in.
    const char* host = "localhost";
    // A wrong password makes ConnectShare return false and leaves 1326 in LastError. ErrorText
    // turns that code into its message text.
    EXPECT_FALSE(control.ConnectShare(kUser, "wrong", host));
    EXPECT_EQ(control.LastError(), 1326u);
    EXPECT_EQ(CServiceControl::ErrorText(control.LastError()),
              "The user name or password is incorrect.");

    int state = -1;
    // After the refused logon, a query to the same host is answered with the logon's error 1326,
    // not a service state.
    EXPECT_EQ(control.QueryState(state, host, "Running"), 0);
    EXPECT_EQ(state, 1326);
}

TEST(ServiceControlLogon, AHostThatDoesNotAnswerGivesTheConnectionError) {
    ScratchDir dir;
    int closedPort = 0;
    {
        // The peer is built and destroyed inside this scope, so its port has no listener once the
        // scope ends.
        ServiceManagerPeer gone(kUser, kPassword, kServices);
        closedPort = gone.port();
    }
    // The client is pointed at the closed port, so the logon finds nothing answering.
    platform::RemoteService::SetPort(closedPort);
    CServiceControl control;
    EXPECT_FALSE(control.ConnectShare(kUser, kPassword, kHost));
    // The failed connection leaves 1225 in LastError, and a later Start on that host answers the
    // same 1225 with return 0.
    EXPECT_EQ(control.LastError(), 1225u);
    int state = -1;
    EXPECT_EQ(control.Start(state, kHost, "Running"), 0);
    EXPECT_EQ(state, 1225);
}

}  // namespace
