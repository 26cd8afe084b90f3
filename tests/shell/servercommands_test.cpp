// The server commands' request bodies and reply decoders, byte for byte.
#include "shell/serverops/servercommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/commands/korvixcommands.h"
#include "foundation/commands/misccommands.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes value low byte first into two bytes that must already exist; the body has to be sized
// beforehand, since nothing here checks the index.
void PutU16(Bytes& body, std::size_t at, std::uint16_t value) {
    body[at] = static_cast<std::uint8_t>(value);
    body[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Same little-endian layout over four bytes, so 0x01020304 written at offset 6 lands as 04 03 02
// 01.
void PutU32(Bytes& body, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) body[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One set of form values feeds every command, and each expected body shows how the builder turns
// those strings into bytes.
TEST(ServerCommandRequests, BodiesCarryTheFormsValues) {
    servercmd::RequestValues values;
    values.charId = "SixteenCharsLong";
    values.zone = 7;
    // A limit of "0" becomes the all-ones 0xFFFFFFFF of the kSetUserLimit body, and the world "-1"
    // becomes the single byte 0xFF of both rating bodies.
    values.userLimit = "0";
    values.world = "-1";
    // The six ratings become six little-endian u16 values clamped into 1..100: 0 turns into 1, 101
    // and 65535 into 100, while 50, 100 and 7 pass unchanged.
    values.ratings = {"0", "50", "100", "101", "65535", "7"};
    struct Case {
        Netcmd command;
        Bytes body;
    };
    // The ping bodies are zero except for the tick passed as the last argument of BuildRequest, at
    // offset 6, and the command's own value at offset 14: the 16 bytes of the character ID, or the
    // zone number as a u32.
    Bytes ping(misc::kPingClientZoneDbSize, 0);
    PutU32(ping, 6, 0x01020304);
    for (std::size_t i = 0; i < 16; ++i) ping[14 + i] = static_cast<std::uint8_t>(values.charId[i]);
    Bytes zone(misc::kPingZoneSize, 0);
    PutU32(zone, 6, 0x01020304);
    PutU32(zone, 14, 7);
    // kBrief's only byte is the 9 passed as the second argument of BuildRequest, and
    // kViewStatistics sends a single zero byte.
    const Case cases[] = {
        {misc::kPingClientZoneDb, ping},
        {misc::kPingZone, zone},
        {korvix::kBrief, {9}},
        {korvix::kSetUserLimit, {0xFF, 0xFF, 0xFF, 0xFF}},
        {korvix::kGetRating, {0xFF}},
        {korvix::kSetRating, {0xFF, 1, 0, 50, 0, 100, 0, 100, 0, 100, 0, 7, 0}},
        {korvix::kViewStatistics, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto request = servercmd::BuildRequest(c.command, 9, values, 0x01020304);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->body, c.body);
    }
    // A reply command such as kBriefAck has no request, so the builder gives an empty result
    // instead of a body.
    EXPECT_FALSE(servercmd::BuildRequest(korvix::kBriefAck, 9, values, 0));
}

// The list has six header bytes: the reference at byte 0 and the entry count after it, here 4.
// Seven bytes follow for each entry, and the first of them is the kind.
TEST(ServerCommandReplies, ConnectionListCountsTheKindsOfItsEntries) {
    Bytes body = {2, 0, 4, 0, 0, 0};
    // Kinds 4 and 6 are named LOGIN and ZONE and counted per kind; kind 30 still counts toward the
    // 4 connections but gets no name.
    for (std::uint8_t kind : {6, 4, 6, 30}) {
        body.push_back(kind);
        body.insert(body.end(), 6, 0xEE);
    }
    servercmd::RowText text;
    std::size_t needed = 0;
    ASSERT_TRUE(servercmd::ConnectionListText(body, text, needed));
    EXPECT_EQ(text.reference, 2);
    EXPECT_EQ(text.text, "4 connections, LOGIN(1), ZONE(2)")
        << "a kind beyond the table is not named";

    // Dropping one byte leaves 33: the header claims 4 entries, so 6 + 4 × 7 = 34 bytes are needed
    // and reported through needed.
    body.resize(body.size() - 1);
    EXPECT_FALSE(servercmd::ConnectionListText(body, text, needed));
    EXPECT_EQ(needed, 34u) << "four entries claimed, one byte missing";
    // Five bytes cannot hold the six-byte header, so the count is never read and needed is just
    // the header size.
    EXPECT_FALSE(servercmd::ConnectionListText(PacketBody(body).first(5), text, needed));
    EXPECT_EQ(needed, 6u);
}

TEST(ServerCommandReplies, BriefNamesEachKindItsOwnWayAndIsCut) {
    Bytes body(korvix::kBriefAckSize, 0);
    body[0] = 4;
    // Each kind holds four u16 counts indexed by w and z, so kind k sits at 2 + 8k + 4w + 2z;
    // count overwrites a value rather than adding to it.
    auto count = [&body](int kind, int w, int z, std::uint16_t c) {
        PutU16(body, 2 + 8 * kind + 4 * w + 2 * z, c);
    };
    // Kind 4 at w=1,z=1 is shown as C=1 alone, kind 5 shows Z and C, and the unnamed kind 12 shows
    // W, Z and C; the total is 1 + 3 + 2 = 6.
    count(4, 1, 1, 1);
    count(5, 0, 1, 3);
    count(12, 1, 0, 2);
    servercmd::RowText text;
    std::size_t needed = 0;
    ASSERT_TRUE(servercmd::BriefText(body, text, needed));
    EXPECT_EQ(text.reference, 4);
    EXPECT_EQ(text.text, "6 connections, LOGIN(C=1), WORLDMANAGER(Z=1,C=3), UNKNOWN(W=1,Z=0,C=2)");

    // Every count of every kind is set to 1, so the total is four per kind: 84 connections means
    // 21 kinds.
    for (int kind = 0; kind < korvix::kBriefKinds; ++kind)
        for (int wz = 0; wz < 4; ++wz) count(kind, wz / 2, wz % 2, 1);
    ASSERT_TRUE(servercmd::BriefText(body, text, needed));
    // The full listing is longer than 255 characters, and the text is cut to exactly 255 with the
    // total kept at its start.
    EXPECT_EQ(text.text.size(), 255u);
    EXPECT_EQ(text.text.substr(0, 15), "84 connections,");

    // The brief has no variable part: one byte short of kBriefAckSize fails, and needed reports
    // the whole fixed size.
    EXPECT_FALSE(servercmd::BriefText(PacketBody(body).first(body.size() - 1), text, needed));
    EXPECT_EQ(needed, korvix::kBriefAckSize);
}

TEST(ServerCommandReplies, UserLimitRatingAndLogonTimes) {
    servercmd::UserLimit limit;
    // Byte 0 does not reach the result; current is the u32 at 1 (0x03E8 = 1000), and maximum is
    // the u32 at 5 read signed, so 0xFFFFFFFF gives -1. A 9-byte reply is needed.
    const Bytes limitBody = {0x55, 0xE8, 0x03, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(servercmd::ReadUserLimit(limitBody, limit));
    EXPECT_EQ(limit.current, 1000);
    EXPECT_EQ(limit.maximum, -1);
    EXPECT_FALSE(servercmd::ReadUserLimit(PacketBody(limitBody).first(8), limit));

    servercmd::Rating rating;
    // World byte 255 is followed by six u16 ratings. Reading does not clamp, so 0x2710 comes back
    // as 10000 in the text. The reply needs 13 bytes, and 12 fail.
    const Bytes ratingBody = {0xFF, 1, 0, 50, 0, 100, 0, 100, 0, 0x10, 0x27, 7, 0};
    ASSERT_TRUE(servercmd::ReadRating(ratingBody, rating));
    EXPECT_EQ(servercmd::RatingText(rating),
              "OK - Get rating WorldNo=255, Rating value (1,50,100,100,10000,7)");
    EXPECT_FALSE(servercmd::ReadRating(PacketBody(ratingBody).first(12), rating));

    // Three u32 pairs, count then time, for Connect, Login and IPBlock; the average is time /
    // count, so 500 / 4 = 125, and it is 0 when the count is 0.
    Bytes times(korvix::kLogonTimesAckSize, 0);
    PutU32(times, 0, 4);
    PutU32(times, 4, 500);
    PutU32(times, 12, 90);  // time without a count
    // With both values at 4294967295 the average is exactly 1, so time and count are divided as
    // full 32-bit values.
    PutU32(times, 16, 0xFFFFFFFF);
    PutU32(times, 20, 0xFFFFFFFF);
    std::vector<std::string> lines;
    ASSERT_TRUE(servercmd::LogonTimesLines(times, lines));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "OK - Receive Logon user process time view result Ack.",
                         "Connect Avg=125 (Time=500, Count=4)", "Login Avg=0 (Time=90, Count=0)",
                         "IPBlock Avg=1 (Time=4294967295, Count=4294967295)"}));
    lines.clear();
    // A 23-byte body fails before any line is added, leaving lines empty.
    EXPECT_FALSE(servercmd::LogonTimesLines(PacketBody(times).first(23), lines));
    EXPECT_TRUE(lines.empty());
}

TEST(ServerCommandReplies, StatisticsReadTheirEntriesAndFlags) {
    struct Case {
        const char* name;
        Bytes body;
        std::vector<std::string> lines;
    };
    // Flags byte 3 comes first, then the u16 entry count 1, then 14-byte entries: Netcmd 0x2807,
    // count u32 2, bytes u64 0x100000064. Dep is 0x2807 >> 10 = 10 and Cmd the low ten bits, 7;
    // EvgBytes is 4294967396 / 2.
    Bytes one = {3, 1, 0, 0x07, 0x28, 2, 0, 0, 0, 0x64, 0, 0, 0, 1, 0, 0, 0};
    // Flags 3 bring the separator, the header and the packet total; flags 0 bring only the entry
    // lines; flags 6 bring the total and the not-supported line. An entry counted 0 shows EvgBytes
    // 0 instead of dividing.
    const Case cases[] = {
        {"first and last part",
         one,
         {std::string(60, '-'), "OK - Receive WM packet statistics view result Ack.",
          "Dep=10, Cmd=7, Count=2, Bytes=4294967396, EvgBytes=2147483698", "1 packet(s)"}},
        {"a middle part with a packet never counted",
         {0, 1, 0, 0x04, 0x08, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0},
         {"Dep=2, Cmd=4, Count=0, Bytes=9, EvgBytes=0"}},
        {"a server that cannot count", {6, 0, 0}, {"0 packet(s)", "Not support this work."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        std::size_t needed = 0;
        ASSERT_TRUE(servercmd::StatisticsLines(c.body, lines, needed));
        EXPECT_EQ(lines, c.lines);
    }
    std::vector<std::string> lines;
    std::size_t needed = 0;
    // Claiming 5 entries needs 3 + 5 × 14 = 73 bytes, the same 73 the short-reply test expects
    // from the form.
    one[1] = 5;
    EXPECT_FALSE(servercmd::StatisticsLines(one, lines, needed));
    EXPECT_EQ(needed, 73u);
    // Two bytes cannot hold the three-byte header, so needed is 3.
    EXPECT_FALSE(servercmd::StatisticsLines(PacketBody(one).first(2), lines, needed));
    EXPECT_EQ(needed, 3u);
}

TEST(ServerCommandReplies, PingResultsShowEveryStage) {
    // The reply carries the tick sent at offset 6 and a zone result at 14, followed by ten ticks
    // from offset 18 whose differences are the stage times.
    Bytes zoneDb(misc::kPingZoneDbSize, 0);
    PutU32(zoneDb, 6, 1000);
    PutU32(zoneDb, 14, 0xFFFFFFFF);  // zone not found
    const std::pair<std::size_t, std::uint32_t> ticks[] = {
        {18, 100}, {22, 130}, {26, 200}, {30, 204}, {34, 50},
        {38, 45},  {42, 300}, {46, 311}, {50, 400}, {54, 402}};
    for (auto [offset, tick] : ticks) PutU32(zoneDb, offset, tick);
    std::vector<servercmd::Line> lines;
    std::size_t needed = 0;
    // Tool time is the current tick 1500 minus the 1000 at offset 6, and WM time is 130 − 100;
    // each other stage time also comes from a pair of the ticks.
    ASSERT_TRUE(servercmd::PingResult(misc::kPingZoneDb, zoneDb, 1500, lines, needed));
    std::vector<std::string> texts;
    for (const servercmd::Line& line : lines) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Result - NC_MISC_PINGTEST_TOOL_WM_ZONE_DB",
                                               "Tool   time =   500", "WM     time =    30",
                                               "Zone   time =     5", "ZoneWoktime =     4",
                                               "DB     time =    11", "DBWok  time =     2",
                                               "**ERROR** NOT FOUND ZONE", "END"}));
    // The title line is flagged to be shown, and the closing "END" is not.
    EXPECT_TRUE(lines.front().show);
    EXPECT_FALSE(lines.back().show);

    Bytes client(misc::kPingClientZoneDbSize, 0);
    // 0xFFFFFFFE at offset 0 reads as -2; with the u16 at 30 still zero, the line before END is
    // the not-found warning.
    PutU32(client, 0, 0xFFFFFFFE);
    ASSERT_TRUE(servercmd::PingResult(misc::kPingClientZoneDb, client, 0, lines, needed));
    EXPECT_EQ(lines[lines.size() - 2].text, "**WARNING** NOT FOUND CLIENT CHARACTER");
    // Setting the u16 at 30 makes the same -2 appear as the item lot change result in place of the
    // warning.
    PutU16(client, 30, 1);
    lines.clear();
    ASSERT_TRUE(servercmd::PingResult(misc::kPingClientZoneDb, client, 0, lines, needed));
    EXPECT_EQ(lines[lines.size() - 2].text,
              "Item lot change result=-2, 0=Success, ?=TORVANE_ERROR_SEE");

    // The size check follows the command given, not where the bytes came from: 37 bytes fall short
    // of kPingDbSize.
    EXPECT_FALSE(
        servercmd::PingResult(misc::kPingDb, PacketBody(client).first(37), 0, lines, needed));
    EXPECT_EQ(needed, misc::kPingDbSize);
}

}  // namespace
