// The client's seven option blocks written through the character database object and read
// back byte for byte from the sandbox.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "earlier/server/gamedb.h"
#include "tests/foundation/dbtest.h"

namespace {

using Earlier::CGameDB;

// One block kind: its name and a round trip through its writer and reader, answering the
// writer's result, the reader's result and whether the bytes came back unchanged.
struct RoundTrip {
    // The -1 defaults tell a writer or reader that was never called apart from one that answered
    // 0.
    int written = -1;
    int read = -1;
    bool same = false;
};

struct BlockCase {
    const char* name;
    std::function<RoundTrip(CGameDB&, std::uint32_t)> trip;
};

// Block is deduced from the writer and reader signatures. It must offer size(), fill and ==, and
// it is value-initialised, so its last byte stays zero.
template <class Block>
BlockCase Case(const char* name, int (CGameDB::*set)(std::uint32_t, const Block&),
               int (CGameDB::*get)(std::uint32_t, Block&)) {
    return {name, [set, get](CGameDB& db, std::uint32_t charNo) {
                // Zero bytes inside and at the end must survive the binary binding.
                Block written{};
                // The pattern starts 11, 48, 85, and so on, and the last slot is left at zero.
                for (std::size_t i = 0; i + 1 < written.size(); ++i)
                    written[i] = static_cast<std::uint8_t>((i * 37 + 11) % 251);
                Block read{};
                // 0xEE differs from the written pattern, so a reader that fills nothing cannot
                // make same true.
                read.fill(0xEE);
                RoundTrip trip;
                trip.written = (db.*set)(charNo, written);
                trip.read = (db.*get)(charNo, read);
                trip.same = read == written;
                return trip;
            }};
}

std::vector<BlockCase> Cases() {
    return {
        Case("short-cut data", &CGameDB::SetOptShortCutData, &CGameDB::GetOptShortCutData),
        Case("short-cut size", &CGameDB::SetOptShortCutSize, &CGameDB::GetOptShortCutSize),
        Case("video", &CGameDB::SetOptVideo, &CGameDB::GetOptVideo),
        Case("sound", &CGameDB::SetOptSound, &CGameDB::GetOptSound),
        Case("game", &CGameDB::SetOptGame, &CGameDB::GetOptGame),
        Case("window positions", &CGameDB::SetOptWindowsPos, &CGameDB::GetOptWindowsPos),
        Case("key mapping", &CGameDB::SetOptKeyMapping, &CGameDB::GetOptKeyMapping),
    };
}

class OptionBlocks : public testing::Test {
protected:
    // Opens db on the kvx_character1 database before each test.
    void SetUp() override { DbTest::Open(db, "kvx_character1"); }
    // Inserts a character with a unique sID and answers its new number. If no row is fetched, text
    // stays empty and std::stoul throws, which fails the test.
    std::uint32_t NewCharacter() {
        const std::string id = DbTest::UniqueName("ob");
        EXPECT_TRUE(
            db.Execute("INSERT INTO tCharacter (nUserNo, sID) VALUES (1, '%s')", id.c_str()));
        // LAST_INSERT_ID answers for this connection only, so the number is the one just inserted.
        db.Execute("SELECT LAST_INSERT_ID()");
        std::string text;
        if (db.Fetch()) db.GetString(text);
        db.CloseCursor();
        return static_cast<std::uint32_t>(std::stoul(text));
    }

    CGameDB db;
};

TEST_F(OptionBlocks, EachBlockIsWrittenAndReadBackWhole) {
    const std::uint32_t charNo = NewCharacter();
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundTrip trip = c.trip(db, charNo);
        // Both the writer and the reader answer 1 when they succeed.
        EXPECT_EQ(trip.written, 1);
        EXPECT_EQ(trip.read, 1);
        EXPECT_TRUE(trip.same);
    }
}

TEST_F(OptionBlocks, AMissingCharacterKeepsNoBlock) {
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Character 999999 is taken as absent. Here only the two answers are checked, not the
        // bytes.
        const RoundTrip trip = c.trip(db, 999999);
        EXPECT_EQ(trip.written, 0);
        EXPECT_EQ(trip.read, 0);
    }
}

TEST(OptionBlocksUnopened, NothingIsAnsweredWithoutADatabase) {
    CGameDB db;
    for (const BlockCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RoundTrip trip = c.trip(db, 1001);
        EXPECT_EQ(trip.written, 0);
        EXPECT_EQ(trip.read, 0);
        // With no connection the reader leaves the 0xEE fill, so the bytes cannot match.
        EXPECT_FALSE(trip.same);
    }
}

}  // namespace
