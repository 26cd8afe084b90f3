// The department command tables and the dispatcher that uses them: every command a server may
// send is refused one byte short of its minimum, with the line that says so, and handled from
// its minimum on; what the tables do not know is skipped with a line of its own.
#include "foundation/commanddispatcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/assertclass.h"
#include "foundation/commands/korvixcommands.h"
#include "foundation/commands/misccommands.h"
#include "foundation/commands/noticecommands.h"
#include "foundation/debuglog.h"
#include "foundation/s2shandshake.h"
#include "tests/support/scratchdir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Result = CCommandDispatcher::Result;

// One handler call as noted: the command and an owned copy of its body, compared member by member
// in the checks.
struct Call {
    Netcmd netcmd;
    Bytes body;
    bool operator==(const Call&) const = default;
};

// Notes every handler call of every department.
class Recorder : public MiscCommands, public KorvixCommands, public NoticeCommands {
public:
    // Every handler of the three departments goes through Note, so calls shows them in the order
    // the dispatcher made them.
    bool OnReady(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnConnectionAck(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnHeartbeatReq(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnHeartbeatAck(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnPingResult(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnConnectList(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnBrief(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnUserLimit(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnRating(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnLogonTimes(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnStatistics(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnCharacterDelete(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnFindUser(Netcmd n, PacketBody b) override { return Note(n, b); }
    bool OnKickUser(Netcmd n, PacketBody b) override { return Note(n, b); }

    std::vector<Call> calls;
    // What every handler returns. False makes Dispatch report kFailed, as
    // AHandlerThatCannotGoOnIsReported shows.
    bool answer = true;

private:
    bool Note(Netcmd netcmd, PacketBody body) {
        // The body is copied into a vector of its own, so the note stays usable after Dispatch
        // returns.
        calls.push_back({netcmd, Bytes(body.begin(), body.end())});
        return answer;
    }
};

// Each byte depends on its index so a cut or shifted body compares unequal. Size 3 gives 1, 8, 15,
// and index 37 wraps 260 to 4 through the uint8_t cast.
Bytes Body(std::size_t size) {
    Bytes body(size);
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return body;
}

// Reads the whole file; a file that cannot be opened yields an empty string rather than an error.
std::string FileText(const std::string& name) {
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// scratch is constructed before the recorder and dispatcher and destroyed after them. The recorder
// serves as the listener for all three departments.
class CommandTables : public ::testing::Test {
protected:
    CommandTables() {
        // The casts pick the listener base matching each table. Binding the same table twice ends
        // the process, as the death test shows.
        dispatcher.Bind(MiscCommands::Table(), static_cast<MiscCommands&>(recorder));
        dispatcher.Bind(KorvixCommands::Table(), static_cast<KorvixCommands&>(recorder));
        dispatcher.Bind(NoticeCommands::Table(), static_cast<NoticeCommands&>(recorder));
    }
    // The lines this test wrote to the "Msg" debug log.
    std::string Logged() const {
        // The log name takes the first ten characters of GetTimeStampText(0), so it is the file
        // for the current date.
        return FileText("DebugMessage/Msg_" + GetTimeStampText(0).substr(0, 10) + ".txt");
    }

    // Every row of the table: the short, exact and longer bodies of a command a server sends,
    // the skipped packet of a command the console only sends.
    template <class Listener>
    void CheckEveryCommand(const CommandTable<Listener>& table) {
        // Commands without a handler are only sent by the console: even their minimum body is
        // kNotTaken, logged, with no call. Handled commands are refused at minBody - 1 and handled
        // at minBody and minBody + 3.
        for (const NetCommand<Listener>& command : table.commands) {
            SCOPED_TRACE(command.name);
            recorder.calls.clear();
            if (!command.handle) {
                EXPECT_EQ(dispatcher.Dispatch(command.netcmd, Body(command.minBody)).kind,
                          Result::kNotTaken);
                EXPECT_NE(Logged().find(std::string(command.name) + " is only sent to servers"),
                          std::string::npos);
                EXPECT_TRUE(recorder.calls.empty());
                continue;
            }
            // A zero minimum has no shorter body, and minBody - 1 would wrap around as a size_t,
            // so the refusal check is skipped.
            if (command.minBody > 0) {
                const Result shortBody =
                    dispatcher.Dispatch(command.netcmd, Body(command.minBody - 1));
                EXPECT_EQ(shortBody.kind, Result::kShort);
                EXPECT_STREQ(shortBody.name, command.name);
                EXPECT_EQ(shortBody.minBody, command.minBody);
                // For a minimum of 4 the line is "<name> claimed 4, found 3" ended by a newline.
                EXPECT_NE(Logged().find(std::string(command.name) + " claimed " +
                                        std::to_string(command.minBody) + ", found " +
                                        std::to_string(command.minBody - 1) + "\n"),
                          std::string::npos);
                EXPECT_TRUE(recorder.calls.empty()) << "a refused body is never decoded";
            }
            // The handler must get the whole body, the three extra bytes included, not just the
            // first minBody bytes.
            for (std::size_t size : {command.minBody, command.minBody + 3}) {
                EXPECT_EQ(dispatcher.Dispatch(command.netcmd, Body(size)).kind, Result::kHandled);
                ASSERT_FALSE(recorder.calls.empty());
                EXPECT_EQ(recorder.calls.back(), (Call{command.netcmd, Body(size)}))
                    << "the whole body, however long";
            }
        }
    }

    ScratchDir scratch;
    Recorder recorder;
    CCommandDispatcher dispatcher;
};

TEST_F(CommandTables, EveryDepartmentsCommandsAreRefusedShortAndHandledFromTheirMinimumOn) {
    CheckEveryCommand(MiscCommands::Table());
    CheckEveryCommand(KorvixCommands::Table());
    CheckEveryCommand(NoticeCommands::Table());
}

// For 2,77 and 10,4 the line names the department's table, while 5,7 has none. Each line counts
// the skipped body bytes, zero for the empty body.
TEST_F(CommandTables, WhatNoTableKnowsIsSkippedWithALine) {
    EXPECT_EQ(dispatcher.Dispatch(MakeNetcmd(2, 77), Body(1)).kind, Result::kUnknown);
    EXPECT_EQ(dispatcher.Dispatch(MakeNetcmd(5, 7), Body(2)).kind, Result::kUnknown);
    EXPECT_EQ(dispatcher.Dispatch(MakeNetcmd(10, 4), {}).kind, Result::kUnknown);
    EXPECT_TRUE(recorder.calls.empty());
    const std::string logged = Logged();
    EXPECT_NE(logged.find("NC_MISC: unknown command 2,77, 1 body bytes skipped"),
              std::string::npos);
    EXPECT_NE(logged.find("no department table: unknown command 5,7, 2 body bytes skipped"),
              std::string::npos);
    EXPECT_NE(logged.find("NC_KORVIX: unknown command 10,4, 0 body bytes skipped"),
              std::string::npos);
}

// With answer false the handler still runs once, and the result names the command it was handling.
TEST_F(CommandTables, AHandlerThatCannotGoOnIsReported) {
    recorder.answer = false;
    const Result result = dispatcher.Dispatch(korvix::kBriefAck, Body(korvix::kBriefAckSize));
    EXPECT_EQ(result.kind, Result::kFailed);
    EXPECT_STREQ(result.name, "CONNECT_BRIF_ACK");
    EXPECT_EQ(recorder.calls.size(), 1u);
}

// The "threadsafe" style runs the death test in a freshly started copy of the test program. The
// second Bind must exit with EXIT_FAILURE, and the parent then looks for the lines the child wrote
// to the assert and exit logs.
TEST(CommandTablesDeathTest, ADepartmentBoundTwiceEndsTheProcessWithBothLogLines) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Recorder recorder;
            CCommandDispatcher dispatcher;
            dispatcher.Bind(MiscCommands::Table(), static_cast<MiscCommands&>(recorder));
            dispatcher.Bind(MiscCommands::Table(), static_cast<MiscCommands&>(recorder));
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_NE(FileText(AssertFileName())
                  .find("AssertClass::ac_AssertFail : PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store : "
                        "Duplicate protocol set[0]\n"),
              std::string::npos);
    EXPECT_NE(FileText(ExitLogFileName())
                  .find("AssertClass::ac_AssertFail : "
                        "PROTOCOLFUNCTIONTEMPLETE<T>::pft_Store\n"),
              std::string::npos);
}

// Building the introduction for each slot and kind must produce exactly the listed bytes. The
// acknowledgement reader then takes the reference and error from a four-byte body.
TEST(Handshake, IntroductionAndAcknowledgementByteForByte) {
    struct Case {
        const char* name;
        std::uint8_t reference, kind;
        Bytes wire;
    };
    const Case cases[] = {
        {"world manager from slot 3", 3, 5, {0x09, 0x02, 0x08, 3, 5, 8, 0, 0, 0x0D, 0}},
        {"login server from slot 0", 0, 4, {0x09, 0x02, 0x08, 0, 4, 8, 0, 0, 0x0C, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPacket packet;
        s2s::BuildConnection(packet, c.reference, c.kind);
        EXPECT_EQ(Bytes(packet.GetBuffer(), packet.GetBuffer() + packet.GetTotalSize()), c.wire);
    }
    s2s::ConnectionAck ack;
    const Bytes accepted = {0x03, 0x07, 0x01, 0xFF};
    ASSERT_TRUE(s2s::ReadConnectionAck(accepted, ack));
    EXPECT_EQ(ack.reference, 3);
    EXPECT_EQ(ack.error, 0x0107);
    // first(2) cuts the body to two bytes, too short for an acknowledgement, so the read fails.
    EXPECT_FALSE(s2s::ReadConnectionAck(PacketBody(accepted).first(2), ack));
}

}  // namespace
