#include "foundation/data/md5.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "foundation/bytecursor.h"

// The digest is computed here rather than through a crypto library: the library's start-up
// (its configuration and providers) would cost the console's start more time and memory
// than the whole digest of its data tables.
namespace MD5 {
namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::uint32_t RotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Step i of the 64: its round's mixing function, message word and shift.
template <int i>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                 const std::uint8_t* block) {
    constexpr int round = i / 16;
    constexpr int word = round == 0   ? i
                         : round == 1 ? (5 * i + 1) % 16
                         : round == 2 ? (3 * i + 5) % 16
                                      : (7 * i) % 16;
    // The parts that do not wait for b go first, so that each step's chain from b is short.
    // The empty barriers keep the compiler from folding them back into the mixing function,
    // which would put them on the chain that waits for b and slow the digest by a fifth.
    std::uint32_t sum = a + ReadU32le(block + 4 * word) + kSine[i];
    if constexpr (round == 1) {
        // (d & b) | (~d & c), whose two halves never share a bit, as a sum of them.
        sum += ~d & c;
        asm("" : "+r"(sum));
        sum += d & b;
    } else {
        asm("" : "+r"(sum));
        if constexpr (round == 0)
            sum += d ^ (b & (c ^ d));
        else if constexpr (round == 2)
            sum += (c ^ d) ^ b;
        else
            sum += c ^ (b | ~d);
    }
    a = b + RotateLeft(sum, kShift[round][i % 4]);
}

// The 64 steps, the four state words taking turns as the one that changes.
template <int... i>
inline void Steps(std::uint32_t (&s)[4], const std::uint8_t* block,
                  std::integer_sequence<int, i...>) {
    (Step<i>(s[(64 - i) % 4], s[(65 - i) % 4], s[(66 - i) % 4], s[(67 - i) % 4], block), ...);
}

}  // namespace

void Stream::Compress(const std::uint8_t* blocks, std::size_t count) {
    std::uint32_t state[4] = {m_state[0], m_state[1], m_state[2], m_state[3]};
    for (std::size_t n = 0; n < count; ++n, blocks += kBlock) {
        std::uint32_t s[4] = {state[0], state[1], state[2], state[3]};
        Steps(s, blocks, std::make_integer_sequence<int, 64>());
        for (int w = 0; w < 4; ++w) state[w] += s[w];
    }
    std::copy(std::begin(state), std::end(state), m_state);
}

void Stream::Add(const void* data, std::size_t length) {
    auto* bytes = static_cast<const std::uint8_t*>(data);
    m_length += length;
    if (m_pendingSize > 0) {
        const std::size_t taken = std::min(length, kBlock - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, bytes, taken);
        m_pendingSize += taken;
        bytes += taken;
        length -= taken;
        if (m_pendingSize < kBlock) return;
        Compress(m_pending, 1);
        m_pendingSize = 0;
    }
    Compress(bytes, length / kBlock);
    m_pendingSize = length % kBlock;
    std::memcpy(m_pending, bytes + length - m_pendingSize, m_pendingSize);
}

std::string Stream::HexDigest() {
    // The padding: a 1 bit, zeros up to 56 bytes into a block, the length in bits.
    const std::uint64_t bits = m_length * 8;
    std::uint8_t tail[2 * kBlock] = {0x80};
    const std::size_t padding = (m_pendingSize < 56 ? 56 : 120) - m_pendingSize;
    for (int i = 0; i < 8; ++i) tail[padding + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Add(tail, padding + 8);

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint32_t word : m_state) {
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(word >> (8 * i));
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text;
}

std::string Digest(const void* data, std::size_t length) {
    Stream stream;
    stream.Add(data, length);
    return stream.HexDigest();
}

}  // namespace MD5
