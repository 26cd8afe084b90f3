/*
 * Builds the bodies of the server console's requests and turns the servers' replies into text
 * lines, with all multi-byte values little-endian. BuildRequest picks a body layout and the wait
 * and error texts by command. The reply readers walk a body with ByteCursor and report through
 * needed how many bytes a body too short to read must have, first for the head alone and then for
 * the head and its entries. Texts meant for a form row are cut to 255 bytes.
 */
#include "shell/serverops/servercommands.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "foundation/bytecursor.h"
#include "foundation/codepage.h"
#include "foundation/commands/korvixcommands.h"
#include "foundation/commands/misccommands.h"
#include "foundation/script/serverinfo.h"

namespace servercmd {

namespace {

using namespace korvix;
using namespace misc;

constexpr std::size_t kRowTextLimit = 255;

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
    // vsnprintf cuts output longer than 511 characters to fit the buffer.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

void PutU16(std::vector<std::uint8_t>& body, std::size_t at, std::uint16_t value) {
    // Low byte first; at and at + 1 must lie inside the body.
    body[at] = static_cast<std::uint8_t>(value);
    body[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& body, std::size_t at, std::uint32_t value) {
    WriteU32le(body.data() + at, value);
}

// A ping test's zero body with the console's send tick, and the zone number when it has one.
std::vector<std::uint8_t> PingBody(std::size_t size, std::uint32_t tick,
                                   std::optional<std::int32_t> zone) {
    std::vector<std::uint8_t> body(size, 0);
    // The send tick sits at offset 6 and the zone at offset 14, the same offsets PingResult reads
    // back from the reply.
    PutU32(body, 6, tick);
    if (zone) PutU32(body, 14, static_cast<std::uint32_t>(*zone));
    return body;
}

std::size_t PingSize(Netcmd command) {
    switch (command) {
        case kPingClientZoneDb:
            return kPingClientZoneDbSize;
        case kPingDb:
            return kPingDbSize;
        case kPingZoneDb:
            return kPingZoneDbSize;
        case kPingZone:
            return kPingZoneSize;
        default:
            // Zero marks a command that is not a ping test, and PingResult refuses it.
            return 0;
    }
}

std::string Cut(std::string text) {
    if (text.size() > kRowTextLimit) text.resize(kRowTextLimit);
    return text;
}

}  // namespace

std::uint32_t Tick() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    // Keeps the low 32 bits of the steady clock's milliseconds, so the tick wraps about every 49.7
    // days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// Works like atoi but saturates: it reads leading spaces, an optional sign and the digits up to
// the first non-digit, and no digits gives 0; "  -12ab" gives -12 and "99999999999" gives INT_MAX.
std::int32_t ReadNumber(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Stopping just past INT_MAX keeps the long long from overflowing while still letting
        // "-2147483648" reach INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

std::uint16_t ClampRating(std::int32_t rating) {
    // Ratings are held to the range 1 to 100: 0 gives 1 and 250 gives 100.
    return static_cast<std::uint16_t>(rating < 1 ? 1 : rating > 100 ? 100 : rating);
}

std::optional<Request> BuildRequest(Netcmd command, std::uint8_t reference,
                                    const RequestValues& values, std::uint32_t tick) {
    switch (command) {
        case kPingClientZoneDb: {
            std::vector<std::uint8_t> body = PingBody(kPingClientZoneDbSize, tick, std::nullopt);
            // The character id is cut to 16 game bytes and copied at offset 14; the rest of the
            // body stays zero.
            std::string id = CodePage::ToGameFitting(values.charId, 16);
            std::memcpy(body.data() + 14, id.data(), id.size());
            return Request{std::move(body), "Wait NC_MISC_PINGTEST_TOOL_WM_CLIENT_ZONE_DB Ack.",
                           "NC_MISC_PINGTEST_TOOL_WM_CLIENT_ZONE_DB Send error"};
        }
        case kPingDb:
            return Request{PingBody(kPingDbSize, tick, std::nullopt),
                           "Wait NC_MISC_PINGTEST_TOOL_WM_DB Ack.",
                           "NC_MISC_PINGTEST_TOOL_WM_DB Send error"};
        case kPingZoneDb:
            return Request{PingBody(kPingZoneDbSize, tick, values.zone),
                           "Wait NC_MISC_PINGTEST_TOOL_WM_ZONE_DB Ack.",
                           "NC_MISC_PINGTEST_TOOL_WM_ZONE_DB Send error"};
        case kPingZone:
            return Request{PingBody(kPingZoneSize, tick, values.zone),
                           "Wait NC_MISC_PINGTEST_TOOL_WM_ZONE Ack.",
                           "NC_MISC_PINGTEST_TOOL_WM_ZONE Send error"};
        case kConnectList:
            return Request{{reference}, "Wait S2SCONNECT_LIST Ack.", "S2SCONNECT_LIST Send error"};
        case kBrief:
            return Request{
                {reference}, "Wait CONNECT_BRIF_REQ Ack.", "CONNECT_BRIF_REQ Send error"};
        case kSetUserLimit: {
            std::int32_t limit = ReadNumber(values.userLimit);
            std::vector<std::uint8_t> body(kNumberSize);
            // A typed 0, or text with no number, is sent as -1.
            PutU32(body, 0, static_cast<std::uint32_t>(limit == 0 ? -1 : limit));
            return Request{std::move(body), "OK - Receive Num of user limit set.",
                           "Error - Send Num of user limit data set."};
        }
        case kGetUserLimit:
            return Request{{0},
                           "OK - Send Number of user limit request.",
                           "Error - Send Number of user limit request."};
        case kGetRating:
            // Only the low 8 bits of the world number are sent.
            return Request{{static_cast<std::uint8_t>(ReadNumber(values.world))},
                           "OK - Send Get User rating REQ.",
                           "Error - Send Get User rating REQ."};
        case kSetRating: {
            std::vector<std::uint8_t> body(kRatingSize);
            body[0] = static_cast<std::uint8_t>(ReadNumber(values.world));
            for (std::size_t i = 0; i < values.ratings.size(); ++i)
                PutU16(body, 1 + 2 * i, ClampRating(ReadNumber(values.ratings[i])));
            return Request{std::move(body), "OK - Send Set User rating CMD.",
                           "Error - Send Set User rating CMD."};
        }
        case kClearLogonTimes:
            return Request{{0},
                           "OK - Send login process time clear REQ.",
                           "Error - Send login process time clear REQ."};
        case kViewLogonTimes:
            return Request{{0},
                           "OK - Send login process time view REQ.",
                           "Error - Send login process time view REQ."};
        case kClearStatistics:
            return Request{{0},
                           "OK - Send WM packet statistics clear REQ.",
                           "Error - Send WM packet statistics clear REQ."};
        case kViewStatistics:
            return Request{{0},
                           "OK - Send WM packet statistics REQ.",
                           "Error - Send WM packet statistics REQ."};
        default:
            // Commands with no body layout here give nothing.
            return std::nullopt;
    }
}

std::string ShortReplyText(const char* reply, std::size_t length, std::size_t needed) {
    return Format("ERROR - %s reply of %zu bytes is too short, %zu expected", reply, length,
                  needed);
}

bool PingResult(Netcmd command, PacketBody received, std::uint32_t receiveTick,
                std::vector<Line>& lines, std::size_t& needed) {
    needed = PingSize(command);
    if (needed == 0 || received.size() < needed) return false;
    // Works on a copy cut to the expected size, with the receive tick written at offset 10, so
    // span(6, 10) is the tool's own round trip.
    std::vector<std::uint8_t> body(received.begin(), received.begin() + needed);
    PutU32(body, 10, receiveTick);
    const std::uint8_t* b = body.data();
    auto at = [b](std::size_t offset) { return ReadU32le(b + offset); };
    // span is the later field minus the earlier one, taken as int, so ticks across a wrap still
    // give a small positive time: 4294967290 to 5 gives 11.
    auto span = [&at](std::size_t start, std::size_t end) {
        return static_cast<int>(at(end) - at(start));
    };
    auto stage = [&lines](const char* name, int time) {
        lines.push_back({Format("%s=%6d", name, time), false});
    };
    const char* ending = command == kPingClientZoneDb ? "_WM_CLIENT_ZONE_DB"
                         : command == kPingDb         ? "_WM_DB"
                         : command == kPingZoneDb     ? "_WM_ZONE_DB"
                                                      : "_WM_ZONE";
    lines.push_back({Format("Result - NC_MISC_PINGTEST_TOOL%s", ending), true});
    stage("Tool   time ", span(6, 10));
    switch (command) {
        case kPingClientZoneDb:
            stage("WM     time ", span(32, 36));
            stage("Client time ", span(40, 44));
            // Here the field at offset 58 is taken minus the one at 62, the reverse of span's
            // order.
            stage("Zone   time ", static_cast<int>(at(58) - at(62)));
            stage("ZoneWoktime ", span(50, 54));
            stage("DB     time ", span(66, 70));
            stage("DBWok  time ", span(74, 78));
            // A nonzero 16-bit value at offset 30 gives the item-lot line with the 32-bit value at
            // offset 0; a zero gives the missing-character warning.
            if (ReadU16le(b + 30) != 0)
                lines.push_back({Format("Item lot change result=%d, 0=Success, ?=TORVANE_ERROR_SEE",
                                        static_cast<std::int32_t>(at(0))),
                                 false});
            else
                lines.push_back({"**WARNING** NOT FOUND CLIENT CHARACTER", false});
            break;
        case kPingDb:
            stage("WM     time ", span(14, 18));
            stage("DB     time ", span(22, 26));
            stage("DBWok  time ", span(30, 34));
            break;
        case kPingZoneDb:
            stage("WM     time ", span(18, 22));
            stage("Zone   time ", static_cast<int>(at(34) - at(38)));
            stage("ZoneWoktime ", span(26, 30));
            stage("DB     time ", span(42, 46));
            stage("DBWok  time ", span(50, 54));
            break;
        default:
            stage("WM     time ", span(18, 22));
            stage("Zone   time ", static_cast<int>(at(26) - at(30)));
            break;
    }
    // A zone field of -1 at offset 14 adds the missing-zone error.
    if ((command == kPingZoneDb || command == kPingZone) && static_cast<std::int32_t>(at(14)) == -1)
        lines.push_back({"**ERROR** NOT FOUND ZONE", false});
    lines.push_back({"END", false});
    return true;
}

bool ConnectionListText(PacketBody body, RowText& out, std::size_t& needed) {
    ByteCursor cursor(body);
    std::uint8_t reference = 0;
    std::uint16_t n = 0;
    needed = kConnectListHeadSize;
    // The head is a reference byte, one skipped byte, a 16-bit entry count and two skipped bytes;
    // a short head leaves needed at the head size.
    if (!cursor.u8(reference) || !cursor.Skip(1) || !cursor.u16le(n) || !cursor.Skip(2))
        return false;
    // With 3 entries, needed becomes the head size plus three entry sizes; the loop's reads rely
    // on this check.
    needed = kConnectListHeadSize + kConnectListEntrySize * n;
    if (body.size() < needed) return false;
    int counts[kBriefKinds] = {};
    for (std::size_t k = 0; k < n; ++k) {
        std::uint8_t kind = 0;
        cursor.u8(kind);
        cursor.Skip(kConnectListEntrySize - 1);
        // Each entry's first byte is its kind; kinds of kBriefKinds or more count toward the total
        // but get no part of their own.
        if (kind < kBriefKinds) ++counts[kind];
    }
    std::string text = Format("%d connections", n);
    for (int kind = 0; kind < kBriefKinds; ++kind)
        if (counts[kind]) text += Format(", %s(%d)", GetServerIdName(kind), counts[kind]);
    out = {reference, Cut(std::move(text))};
    return true;
}

bool BriefText(PacketBody body, RowText& out, std::size_t& needed) {
    needed = kBriefAckSize;
    ByteCursor cursor(body);
    std::uint8_t reference = 0;
    // The size check covers every 16-bit read in the loops, which run kind, then w, then z, giving
    // four counts per kind.
    if (body.size() < needed || !cursor.u8(reference) || !cursor.Skip(1)) return false;
    int total = 0;
    std::string parts;
    for (int kind = 0; kind < kBriefKinds; ++kind)
        for (int w = 0; w < 2; ++w)
            for (int z = 0; z < 2; ++z) {
                std::uint16_t c = 0;
                cursor.u16le(c);
                if (c == 0) continue;
                total += c;
                // Kinds 10 to 18 show their w and z indexes under UNKNOWN, kinds 2, 3, 5 and 6
                // show their z index, and all others show only the count; zero counts are left
                // out, and every count adds to the total.
                if (kind >= 10 && kind <= 18)
                    parts += Format(", %s(W=%d,Z=%d,C=%d)", "UNKNOWN", w, z, c);
                else if (kind == 2 || kind == 3 || kind == 5 || kind == 6)
                    parts += Format(", %s(Z=%d,C=%d)", GetServerIdName(kind), z, c);
                else
                    parts += Format(", %s(C=%d)", GetServerIdName(kind), c);
            }
    out = {reference, Cut(Format("%d connections", total) + parts)};
    return true;
}

bool ReadUserLimit(PacketBody body, UserLimit& out) {
    ByteCursor cursor(body);
    // Skips one leading byte, then reads the current and maximum counts as signed 32-bit values.
    return cursor.Skip(1) && cursor.i32le(out.current) && cursor.i32le(out.maximum);
}

bool ReadRating(PacketBody body, Rating& out) {
    ByteCursor cursor(body);
    // A world byte, then each rating value as 16 bits.
    if (!cursor.u8(out.world)) return false;
    for (std::uint16_t& value : out.values)
        if (!cursor.u16le(value)) return false;
    return true;
}

std::string RatingText(const Rating& r) {
    return Format("OK - Get rating WorldNo=%d, Rating value (%d,%d,%d,%d,%d,%d)", r.world,
                  r.values[0], r.values[1], r.values[2], r.values[3], r.values[4], r.values[5]);
}

bool LogonTimesLines(PacketBody body, std::vector<std::string>& lines) {
    ByteCursor cursor(body);
    std::uint32_t counts[3] = {}, times[3] = {};
    for (int i = 0; i < 3; ++i)
        if (!cursor.u32le(counts[i]) || !cursor.u32le(times[i])) return false;
    lines.push_back("OK - Receive Logon user process time view result Ack.");
    const char* names[] = {"Connect", "Login", "IPBlock"};
    // Each average is the time divided by the count, rounded down: time 10 over count 3 gives 3.
    for (int i = 0; i < 3; ++i) {
        // No logon counted since the clear averages 0, however much time stands.
        const std::uint32_t average = counts[i] ? times[i] / counts[i] : 0;
        lines.push_back(
            Format("%s Avg=%u (Time=%u, Count=%u)", names[i], average, times[i], counts[i]));
    }
    return true;
}

bool StatisticsLines(PacketBody body, std::vector<std::string>& lines, std::size_t& needed) {
    ByteCursor cursor(body);
    std::uint8_t flags = 0;
    std::uint16_t n = 0;
    needed = kStatisticsHeadSize;
    // The head is a flags byte and a 16-bit entry count; each entry is a 16-bit command, a 32-bit
    // count and a 64-bit byte total.
    if (!cursor.u8(flags) || !cursor.u16le(n)) return false;
    needed = kStatisticsHeadSize + kStatisticsEntrySize * n;
    if (body.size() < needed) return false;
    // Flag bit 1 adds the separator and heading before the entries, bit 2 adds the packet count
    // after them, and bit 4 adds the unsupported line.
    if (flags & 1) {
        lines.push_back(std::string(60, '-'));
        lines.push_back("OK - Receive WM packet statistics view result Ack.");
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::uint16_t netcmd = 0;
        std::uint32_t count = 0;
        std::uint64_t bytes = 0;
        cursor.u16le(netcmd);
        cursor.u32le(count);
        cursor.u64le(bytes);
        // The average is bytes over count rounded down, and 0 for a count of 0: 1000 bytes in 3
        // packets gives 333.
        lines.push_back(Format("Dep=%d, Cmd=%d, Count=%u, Bytes=%lld, EvgBytes=%lld",
                               NetcmdDepartment(netcmd), NetcmdCommand(netcmd), count,
                               static_cast<long long>(bytes),
                               static_cast<long long>(count ? bytes / count : 0)));
    }
    if (flags & 2) lines.push_back(Format("%d packet(s)", n));
    if (flags & 4) lines.push_back("Not support this work.");
    return true;
}

}  // namespace servercmd
