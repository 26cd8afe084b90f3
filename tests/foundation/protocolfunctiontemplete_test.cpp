/*
 * Checks the dispatch table that maps a packet's department and command to a member function of
 * its owner, here a Recorder. pft_Store registers handlers. pft_Parse walks the session's receive
 * buffer, calling the handler of each whole packet and stepping past it while handlers return 1.
 * It stops with 0 at a handler that returns 0, leaving that packet unread, or at a header the
 * buffer rejects. Storing the same pair twice ends the process and writes both an assert log and
 * an exit log.
 */
#include "foundation/protocolfunctiontemplete.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/iocpprocesssocket.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One handler call: the handler's name, the bytes from the Netcmd to the end of the body, and the
// size the handler was given.
struct Call {
    std::string handler;
    Bytes netcmdAndBody;
    int size;
};

// A packet-function class that notes which of its handlers ran with what.
class Recorder {
public:
    // The table is bound to this object and given Ignore, which answers for packets with no stored
    // handler; its 1 lets parsing go on.
    Recorder() : m_table(*this, &Recorder::Ignore) {}

    int Ignore(const std::uint8_t*, int, CIOCP_Process_Socket*) { return 1; }
    int First(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*) {
        return Note("first", netcmd, size, 1);
    }
    int Second(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*) {
        return Note("second", netcmd, size, 1);
    }
    // Returning 0 makes pft_Parse stop at this packet.
    int Refuse(const std::uint8_t* netcmd, int size, CIOCP_Process_Socket*) {
        return Note("refuse", netcmd, size, 0);
    }

    PROTOCOLFUNCTIONTEMPLETE<Recorder> m_table;
    std::vector<Call> m_calls;

private:
    int Note(const char* name, const std::uint8_t* netcmd, int size, int answer) {
        // Every packet here is short: its Netcmd and body are its size less the length byte.
        m_calls.push_back({name, Bytes(netcmd, netcmd + size - 1), size});
        return answer;
    }
};

Bytes Packet(int department, int command, Bytes body) {
    CPacket packet;
    packet.Build(MakeNetcmd(department, command), static_cast<std::uint32_t>(body.size()),
                 body.data());
    return Bytes(packet.GetBuffer(), packet.GetBuffer() + packet.GetTotalSize());
}

class DispatchTest : public ::testing::Test {
protected:
    // Appends each packet in turn to the session's own receive buffer, the way received bytes
    // would arrive.
    void Receive(std::initializer_list<Bytes> packets) {
        for (const Bytes& bytes : packets)
            m_session.GetRecvPacket().Append(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }

    Recorder m_recorder;
    CIOCP_Process_Socket m_session;
};

TEST_F(DispatchTest, CallsTheHandlerOfEachPacketsDepartmentAndCommand) {
    m_recorder.m_table.pft_Store(2, 3, &Recorder::First);
    m_recorder.m_table.pft_Store(2, 4, &Recorder::First);
    m_recorder.m_table.pft_Store(10, 4, &Recorder::Second);
    Receive({Packet(2, 3, {0xAB}), Packet(5, 7, {1, 2}), Packet(10, 4, {}), Packet(2, 4, {9})});

    EXPECT_EQ(m_recorder.m_table.pft_Parse(m_session), 1);
    ASSERT_EQ(m_recorder.m_calls.size(), 3u) << "(5, 7) has no handler and is skipped";
    EXPECT_EQ(m_recorder.m_calls[0].handler, "first");
    // MakeNetcmd(2, 3) is 0x0803, stored low byte first, then the body byte 0xAB; (10, 4) is
    // 0x2804, hence 0x04 0x28 below.
    EXPECT_EQ(m_recorder.m_calls[0].netcmdAndBody, (Bytes{0x03, 0x08, 0xAB}));
    // The size counts the length byte too: 1 + 2 Netcmd bytes + 1 body byte = 4.
    EXPECT_EQ(m_recorder.m_calls[0].size, 4);
    EXPECT_EQ(m_recorder.m_calls[1].handler, "second");
    EXPECT_EQ(m_recorder.m_calls[1].netcmdAndBody, (Bytes{0x04, 0x28}));
    EXPECT_EQ(m_recorder.m_calls[2].handler, "first");
    EXPECT_EQ(m_session.GetRecvPacket().IsComplete(), 0) << "every packet was stepped over";
}

TEST_F(DispatchTest, StopsAtAHandlerThatRefusesAndAtAnInvalidHeader) {
    m_recorder.m_table.pft_Store(2, 3, &Recorder::Refuse);
    m_recorder.m_table.pft_Store(2, 4, &Recorder::First);
    Receive({Packet(2, 3, {}), Packet(2, 4, {})});
    EXPECT_EQ(m_recorder.m_table.pft_Parse(m_session), 0);
    // Only the refusing handler ran; (2, 4) behind it was never reached.
    EXPECT_EQ(m_recorder.m_calls.size(), 1u);
    EXPECT_EQ(m_session.GetRecvPacket().GetNetcmd(), MakeNetcmd(2, 3))
        << "the refused packet is not stepped over";

    CIOCP_Process_Socket session;
    // The long length 0x1FFE makes 3 + 8190 = 8193 bytes, one more than the packet buffer takes as
    // a whole packet.
    Bytes invalid = {0x00, 0xFE, 0x1F, 0x04, 0x08};
    Bytes valid = Packet(2, 4, {});
    // These 3 bytes are all of the valid packet, since its body is empty.
    session.GetRecvPacket().Append(valid.data(), 3);
    session.GetRecvPacket().Append(invalid.data(), 5);
    m_recorder.m_calls.clear();
    EXPECT_EQ(m_recorder.m_table.pft_Parse(session), 0);
    EXPECT_EQ(m_recorder.m_calls.size(), 1u) << "the packet before the invalid header is handled";
}

std::string FileText(const std::string& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DispatchDeathTest, ARepeatedRegistrationEndsTheProcessWithBothLogLines) {
    // In the threadsafe style the death-test body runs in a newly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The empty pattern accepts any error output, so only the exit code is checked here.
    EXPECT_EXIT(
        {
            Recorder recorder;
            recorder.m_table.pft_Store(2, 1, &Recorder::First);
            recorder.m_table.pft_Store(2, 1, &Recorder::Second);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
    // The child process wrote both log files before it exited, so the parent reads them
    // afterwards.
    EXPECT_NE(FileText(AssertFileName())
                  .find("AssertClass::ac_AssertFail : PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store : "
                        "Duplicate protocol set[0]"),
              std::string::npos);
    EXPECT_NE(FileText(ExitLogFileName())
                  .find("AssertClass::ac_AssertFail : PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store\n"),
              std::string::npos);
}

}  // namespace
