// A stand-in that a test starts ends with the test, however the test dies: one killed
// outright leaves no peer behind to hold CTest's output pipe open.
#include "tests/support/peerprocess.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/support/sandbox.h"
#include "tests/support/standinserver.h"

namespace {

// Gone, or a zombie that nobody reaped yet.
bool Ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close == std::string::npos || text.size() <= close + 2 || text[close + 2] == 'Z';
}

TEST(PeerProcess, APeerEndsWithTheTestThatStartedIt) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t test = ::fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        // A test that starts a stand-in and then dies without a word.
        ::close(report[0]);
        PeerProcess peer(
            {Sandbox::kPython, "-c", "import time\nprint(flush=True)\ntime.sleep(600)"});
        peer.ReadLine();
        const pid_t pid = peer.pid();
        if (::write(report[1], &pid, sizeof pid) != sizeof pid) ::_exit(1);
        ::kill(::getpid(), SIGKILL);
    }
    ::close(report[1]);
    pid_t peer = -1;
    ASSERT_EQ(::read(report[0], &peer, sizeof peer), static_cast<ssize_t>(sizeof peer));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(test, &status, 0), test);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(WaitUntil([&] { return Ended(peer); }, 20000))
        << "peer " << peer << " outlived its test";
    if (!Ended(peer)) ::kill(peer, SIGKILL);
}

}  // namespace
