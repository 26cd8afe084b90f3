/*
 * Encodes bytes as base64 three at a time, each group of three bytes becoming four characters of
 * the standard alphabet.
 */
#include "platform/mail/base64.h"

#include <algorithm>
#include <cstdint>

namespace platform {

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i)
            group = group << 8 | (i < taken ? static_cast<std::uint8_t>(bytes[at + i]) : 0u);
        // A group of taken bytes gives taken+1 characters, then '=' to four: one byte "M" gives
        // "TQ==", two bytes give three characters and one '='.
        for (std::size_t i = 0; i < 4; ++i)
            text += i <= taken ? kAlphabet[group >> (18 - 6 * i) & 0x3f] : '=';
    }
    return text;
}

}  // namespace platform
