#include "foundation/data/bytesum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

std::uint32_t ByteByByte(const std::uint8_t* data, std::size_t n, std::uint32_t first) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (first + static_cast<std::uint32_t>(i)) * data[i];
    return sum;
}

}  // namespace

#if defined(__SSE2__)

// Sixteen bytes a step. Within a group of sixteen, the bytes times their places 0 to 15 add
// up in `inner`. The groups' own places are counted without a multiplication: `prefix` holds
// the byte sum of the groups before and `total` the sum of those prefixes, so that the sum
// over groups of (group number x group's byte sum) is (groups - 1) x prefix - total. All of it
// is arithmetic modulo a power of two, so the lanes may wrap.
std::uint32_t WeightedByteSum(const std::uint8_t* data, std::size_t n, std::uint32_t first) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i placesLow = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i placesHigh = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
    __m128i prefix = zero, total = zero, inner = zero;
    const std::size_t groups = n / 16;
    for (std::size_t g = 0; g < groups; ++g) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * g));
        total = _mm_add_epi64(total, prefix);
        prefix = _mm_add_epi64(prefix, _mm_sad_epu8(bytes, zero));
        inner = _mm_add_epi32(inner, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), placesLow));
        inner = _mm_add_epi32(inner, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), placesHigh));
    }
    alignas(16) std::uint64_t prefixLanes[2], totalLanes[2];
    alignas(16) std::uint32_t innerLanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(prefixLanes), prefix);
    _mm_store_si128(reinterpret_cast<__m128i*>(totalLanes), total);
    _mm_store_si128(reinterpret_cast<__m128i*>(innerLanes), inner);
    const auto bytesSum = static_cast<std::uint32_t>(prefixLanes[0] + prefixLanes[1]);
    const auto prefixesSum = static_cast<std::uint32_t>(totalLanes[0] + totalLanes[1]);
    const auto count = static_cast<std::uint32_t>(groups);
    const std::uint32_t sum = first * bytesSum + 16 * ((count - 1) * bytesSum - prefixesSum) +
                              innerLanes[0] + innerLanes[1] + innerLanes[2] + innerLanes[3];
    return sum + ByteByByte(data + 16 * groups, n % 16, first + 16 * count);
}

#else

std::uint32_t WeightedByteSum(const std::uint8_t* data, std::size_t n, std::uint32_t first) {
    return ByteByByte(data, n, first);
}

#endif
