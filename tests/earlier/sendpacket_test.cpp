// The fixed-buffer packet builder: where its header lies at each body size, the longest body,
// and what a refused size leaves; and the once-filled slots of the data collection.
#include "earlier/server/sendpacket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "earlier/server/binarydatacollection.h"
#include "tests/earlier/serverdata.h"

namespace {

// The debug and assertion lines land in a scratch folder at a fixed time.
class ServerLines : public serverdata::ServerDataTest {};

// The bytes a send would carry: TotalSize bytes from PacketStart, covering the length header, the
// Netcmd and the body.
std::string Sent(const CSendPacket& packet) {
    return {reinterpret_cast<const char*>(packet.PacketStart()), packet.TotalSize()};
}

TEST(SendPacket, TheHeaderTakesTheShortOrLongFormByTheBodySize) {
    struct Case {
        std::uint32_t body;
        std::string header;  // the bytes before the Netcmd
    };
    // The length counts the body plus the two Netcmd bytes: body 0 gives 2 and 253 gives 255 in
    // one byte; 254 gives 256, which needs the long form's 0 marker and a little-endian u16 (00
    // 01); 8187 gives 8189, 0x1FFD, the largest accepted.
    const Case cases[] = {
        {0, std::string("\x02", 1)},
        {253, std::string("\xFF", 1)},
        {254, std::string("\x00\x00\x01", 3)},
        {8187, std::string("\x00\xFD\x1F", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string body(c.body, 'b');
        CSendPacket packet;
        packet.ID(MakeNetcmd(3, 17), c.body, body.data());
        EXPECT_EQ(Sent(packet), c.header + std::string("\x11\x0C", 2) + body);
        // After ID the write position sits at the packet's end, where Append continues.
        EXPECT_EQ(packet.WritePtr(), packet.PacketStart() + packet.TotalSize());
    }
}

TEST(SendPacket, AppendMovesTheHeaderWhenTheBodyOutgrowsTheShortForm) {
    CSendPacket packet;
    packet.ID(MakeNetcmd(1, 2), 3, "abc");
    const std::string more(251, 'm');
    // 3 + 251 bytes make a 254-byte body and a length of 256, so the one-byte header becomes three
    // bytes and the Netcmd and body shift behind it.
    ASSERT_EQ(packet.Append(more.data(), 251), 1);
    EXPECT_EQ(Sent(packet), std::string("\x00\x00\x01\x02\x04", 5) + "abc" + more);
}

TEST_F(ServerLines, ABodyTooLongEmptiesThePacket) {
    CSendPacket packet;
    packet.ID(MakeNetcmd(3, 17), 10, "0123456789");
    const std::string big(8188, 'x');
    // A refused size resets the packet to an empty body: length byte 2 and a zero Netcmd.
    EXPECT_EQ(packet.SetSize(8188), 0);
    EXPECT_EQ(Sent(packet), std::string("\x02\x00\x00", 3));

    packet.ID(MakeNetcmd(3, 17), 8188, big.data());
    EXPECT_EQ(Sent(packet), std::string("\x02\x00\x00", 3));

    packet.ID(MakeNetcmd(3, 17), 8000, big.data());
    // 8000 + 188 is one past the 8187 limit, and the next call's huge count must be refused as
    // well rather than wrap round into range.
    EXPECT_EQ(packet.Append(big.data(), 188), 0);
    EXPECT_EQ(packet.Append(big.data(), 0xFFFFFFFFu), 0);
    EXPECT_EQ(Sent(packet), std::string("\x02\x00\x00", 3));

    std::ifstream log(std::filesystem::path("DebugMessage") / "Msg_2011-03-04.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(line.substr(27));
    // The refusals wrote five lines; past the first 27 bytes of each, three are pinned, the fatal
    // line of the ID call by its start only.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "ERROR - CSendPacket::SetSize=8188, Current/Old Dep=3, Cmd=17");
    EXPECT_EQ(lines[2].rfind("FATAL - ERROR, CSendPacket::ID, Dep=3, Cmd=17, nDataSize=8188", 0),
              0u);
    EXPECT_EQ(lines[3], "ERROR - CSendPacket::SetSize=8188, Current/Old Dep=3, Cmd=17");
}

TEST_F(ServerLines, DataCollectionSlotsAreFilledOnceWithinTheirRange) {
    Earlier::BinaryDataCollection collection;
    // Slots 0 to 3 take a value once; 4 and -1 are out of range, a second store to slot 3 is
    // refused and keeps 13, and a slot never stored reads 0. Each refusal writes one assertion
    // line, in call order.
    EXPECT_TRUE(collection.bdc_Store(0, 10));
    EXPECT_TRUE(collection.bdc_Store(3, 13));
    EXPECT_FALSE(collection.bdc_Store(3, 14));
    EXPECT_FALSE(collection.bdc_Store(4, 15));
    EXPECT_FALSE(collection.bdc_Store(-1, 16));
    EXPECT_EQ(collection.Slot(0), 10u);
    EXPECT_EQ(collection.Slot(3), 13u);
    EXPECT_EQ(collection.Slot(1), 0u);
    EXPECT_EQ(AssertLines(),
              (std::vector<std::string>{"BinaryDataCollection::bdc_Store : Duplicate entry[3]",
                                        "BinaryDataCollection::bdc_Store : Range out[4]",
                                        "BinaryDataCollection::bdc_Store : Range out[-1]"}));
}

}  // namespace
