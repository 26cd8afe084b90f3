/*
 * Checks CPacket, the buffer that both builds outgoing packets and collects received bytes for
 * parsing. Each packet starts with a length byte that counts the two Netcmd bytes plus the body;
 * when that count would pass 255, the packet starts instead with a zero byte and a 16-bit
 * little-endian count. The Netcmd follows, low byte first. The tests feed bytes through Append as
 * a socket would, check IsHeaderReady and IsComplete, take packets out with Parse and step past
 * them with Next. Compact is expected to move an unread tail to the front only once the buffer is
 * full.
 */
#include "foundation/packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies exactly GetTotalSize bytes from the start of the buffer, which after Build hold the
// header followed by the body.
Bytes Built(CPacket& packet) {
    return Bytes(packet.GetBuffer(), packet.GetBuffer() + packet.GetTotalSize());
}

// Feeds bytes as if they had come from the network, so Append's capacity check applies to them.
void Receive(CPacket& packet, const Bytes& bytes) {
    packet.Append(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Body bytes are i * 7 cut to a byte, so index 40 gives 280, stored as 24; a misplaced body byte
// shows up in a comparison.
Bytes Packet(Netcmd netcmd, std::uint32_t bodyLength) {
    Bytes body(bodyLength);
    for (std::uint32_t i = 0; i < bodyLength; ++i) body[i] = static_cast<std::uint8_t>(i * 7);
    CPacket packet;
    return Built(packet.Build(netcmd, bodyLength, body.data()));
}

struct BuildCase {
    const char* name;
    Netcmd netcmd;
    std::uint32_t bodyLength;
    Bytes header;
    int total;
};

TEST(CPacketTest, BuildsShortAndLongHeadersByteForByte) {
    // Worked numbers: MakeNetcmd(10, 39) is 10 * 1024 + 39 = 10279 = 0x2827, sent as 0x27 0x28. A
    // 253-byte body gives length 255 (0xFF), the last that fits a byte. A 254-byte body gives 256,
    // so the zero marker and then 0x00 0x01 follow. A 20000-byte body gives 20002 = 0x4E22.
    const BuildCase cases[] = {
        {"empty body", MakeNetcmd(2, 1), 0, {0x02, 0x01, 0x08}, 3},
        {"department 10 command 39", MakeNetcmd(10, 39), 1, {0x03, 0x27, 0x28}, 4},
        {"last short body", MakeNetcmd(2, 2), 253, {0xFF, 0x02, 0x08}, 256},
        {"first long body", MakeNetcmd(2, 2), 254, {0x00, 0x00, 0x01, 0x02, 0x08}, 259},
        {"whole buffer", MakeNetcmd(63, 1023), 8187, {0x00, 0xFD, 0x1F, 0xFF, 0xFF}, 8192},
        {"beyond the buffer", MakeNetcmd(2, 2), 20000, {0x00, 0x22, 0x4E, 0x02, 0x08}, 20005},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes body(c.bodyLength, 0x5A);
        CPacket packet;
        packet.Build(c.netcmd, c.bodyLength, body.data());
        Bytes bytes = Built(packet);
        // ASSERT rather than EXPECT, because the slices below would run past the end of a shorter
        // result.
        ASSERT_EQ(static_cast<int>(bytes.size()), c.total);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.header.size())), c.header);
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<long>(c.header.size()), bytes.end()), body);
        // 3 for a short header, 5 for a long one.
        EXPECT_EQ(packet.GetBuiltHeaderSize(), static_cast<int>(c.header.size()));
        EXPECT_EQ(packet.GetNetcmd(), c.netcmd);
    }
    EXPECT_EQ(MakeNetcmd(10, 39), 10279);
}

TEST(CPacketTest, RefusesWhatDoesNotFit) {
    CPacket packet;
    // Leaves exactly one free byte, so the two-byte append below overflows by one.
    Bytes full(CPacket::kCapacity - 1, 0);
    Receive(packet, full);
    Bytes two(2, 0);
    EXPECT_THROW(Receive(packet, two), CPacket::InvalidPacketException);
    EXPECT_EQ(packet.GetFreeSize(), 1) << "a refused append leaves the packet as it was";
    EXPECT_THROW(packet.Received(2), CPacket::InvalidPacketException);
    // A body one past kMaxBody is refused before any body byte is read, so nullptr is enough here.
    EXPECT_THROW(packet.Build(MakeNetcmd(2, 2), CPacket::kMaxBody + 1, nullptr),
                 CPacket::InvalidPacketException);
}

struct HeaderCase {
    const char* name;
    Bytes received;
    int headerReady;
    int complete;
};

TEST(CPacketTest, TellsWhetherTheHeaderAndThePacketAreThere) {
    // IsHeaderReady gives 0 until the header is whole, then 1 for a short header and 2 for a long
    // one. IsComplete gives 0 while bytes are missing, 1 for a whole packet and 2 for a length it
    // rejects. Rejected lengths are those below the two Netcmd bytes (1, or 0 or 1 in a long
    // header) and those whose total passes 8192: 0x1FFD + 3 = 8192 passes, while 0x1FFE + 3 = 8193
    // does not.
    const HeaderCase cases[] = {
        {"nothing", {}, 0, 0},
        {"two bytes of a short packet", {0x02, 0x01}, 0, 0},
        {"a whole empty short packet", {0x02, 0x01, 0x08}, 1, 1},
        {"a short header without its body", {0x05, 0x01, 0x08, 0xAA}, 1, 0},
        {"four bytes of a long packet", {0x00, 0x02, 0x00, 0x01}, 0, 0},
        {"a whole empty long packet", {0x00, 0x02, 0x00, 0x01, 0x08}, 2, 1},
        {"a long header of 8192 bytes in all", {0x00, 0xFD, 0x1F, 0x01, 0x08}, 2, 0},
        {"a long header of 8193 bytes in all", {0x00, 0xFE, 0x1F, 0x01, 0x08}, 2, 2},
        {"a short length of 1", {0x01, 0x01, 0x08}, 1, 2},
        {"a long length of 1", {0x00, 0x01, 0x00, 0x01, 0x08}, 2, 2},
        {"a long length of 0", {0x00, 0x00, 0x00, 0x01, 0x08}, 2, 2},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPacket packet;
        Receive(packet, c.received);
        EXPECT_EQ(packet.IsHeaderReady(), c.headerReady);
        EXPECT_EQ(packet.IsComplete(), c.complete);
    }
}

TEST(CPacketTest, ParsesPacketsOutOfAReceivedStream) {
    Bytes first = Packet(MakeNetcmd(2, 3), 3);
    Bytes second = Packet(MakeNetcmd(10, 2), 300);
    CPacket packet;
    Receive(packet, Concat({first, second}));

    Netcmd netcmd = 0;
    const std::uint8_t* body = nullptr;
    int length = 0;
    // The length reported is the length field, body plus the two Netcmd bytes: 3 + 2 = 5, and for
    // the second packet 300 + 2 = 302.
    ASSERT_EQ(packet.Parse(netcmd, body, length), 1);
    EXPECT_EQ(netcmd, MakeNetcmd(2, 3));
    EXPECT_EQ(length, 5);
    EXPECT_EQ(Bytes(body, body + 3), Bytes(first.begin() + 3, first.end()));
    // Next returns the bytes it stepped over: 3 header bytes and 3 body bytes make 6. The long
    // packet takes 5 + 300 = 305.
    EXPECT_EQ(packet.Next(), 6);

    ASSERT_EQ(packet.Parse(netcmd, body, length), 1);
    EXPECT_EQ(netcmd, MakeNetcmd(10, 2));
    EXPECT_EQ(length, 302);
    EXPECT_EQ(Bytes(body, body + 300), Bytes(second.begin() + 5, second.end()));
    EXPECT_EQ(packet.Next(), 305);
    EXPECT_EQ(packet.IsComplete(), 0);
    EXPECT_EQ(packet.Next(), 0) << "nothing to step over";
}

TEST(CPacketTest, CompactsOnlyAFullBuffer) {
    Bytes third = Packet(MakeNetcmd(2, 5), 40);
    CPacket packet;
    // The first two packets take 13 and 23 bytes; the third then arrives with only 20 of its 43
    // bytes.
    Receive(packet, Concat({Packet(MakeNetcmd(2, 3), 10), Packet(MakeNetcmd(2, 4), 20)}));
    Receive(packet, Bytes(third.begin(), third.begin() + 20));
    // Steps past both whole packets, which leaves the read position at the start of the partial
    // third one.
    packet.Next();
    packet.Next();
    const std::uint8_t* current = packet.GetNetcmdPtr();
    int free = packet.GetFreeSize();
    // With room still left, Compact returns 0 and moves nothing.
    EXPECT_EQ(packet.Compact(), 0);
    EXPECT_EQ(packet.GetNetcmdPtr(), current) << "the consumed bytes stay in front";
    EXPECT_EQ(packet.GetFreeSize(), free);

    // Filling the buffer up makes the unread half packet move to the start.
    Receive(packet, Bytes(static_cast<std::size_t>(free), 0));
    EXPECT_EQ(packet.Compact(), 1);
    // The third packet's length byte now sits at offset 0, so its Netcmd starts one byte later.
    EXPECT_EQ(packet.GetNetcmdPtr(), packet.GetBuffer() + 1);
    // The kept bytes are the third packet's 20 plus the zero bytes just appended, so kCapacity -
    // 20 - free bytes remain free.
    EXPECT_EQ(packet.GetFreeSize(), static_cast<int>(CPacket::kCapacity) - 20 - free);
    EXPECT_EQ(Bytes(packet.GetBuffer(), packet.GetBuffer() + 20),
              Bytes(third.begin(), third.begin() + 20));
}

}  // namespace
