#include "foundation/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>

namespace {

std::mutex g_nameMutex;
std::string g_gameCodePage = "CP949";
// Bumped on every change of the code page so that each thread reopens its converters; read
// without the lock on every conversion.
std::atomic<unsigned> g_generation{0};

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The UTF-8 of the code point U+DC00 + byte: 0xED, 0xB0 + the top two bits, 0x80 + the rest.
constexpr unsigned char kKeptLead = 0xED;
constexpr std::size_t kKeptSize = 3;
constexpr std::size_t kSkippedSize = 2;

void AppendKept(std::string& out, unsigned char byte) {
    out += static_cast<char>(kKeptLead);
    out += static_cast<char>(0xB0 | byte >> 6);
    out += static_cast<char>(0x80 | (byte & 0x3F));
}

// The byte kept at the start of text; none when the text does not start with a kept byte.
std::optional<char> KeptByteAt(std::string_view text) {
    if (text.size() < kKeptSize || static_cast<unsigned char>(text[0]) != kKeptLead) return {};
    const auto second = static_cast<unsigned char>(text[1]);
    const auto third = static_cast<unsigned char>(text[2]);
    if ((second & 0xFC) != 0xB0 || (third & 0xC0) != 0x80) return {};
    return static_cast<char>((second & 0x03) << 6 | (third & 0x3F));
}

// What a conversion does with input it cannot convert: fail, end the text there, or (game
// bytes to UTF-8) keep the byte.
enum class OnBadInput { kFail, kStop, kKeep };

// One iconv descriptor per thread and direction: a descriptor keeps state and may not be
// shared between threads.
class Converter {
public:
    Converter(bool toUtf8) : m_toUtf8(toUtf8) {}
    ~Converter() { Close(); }

    std::optional<std::string> Convert(std::string_view input, std::size_t limit, OnBadInput bad) {
        if (!Open()) {
            if (bad == OnBadInput::kKeep) return KeepAllButAscii(input);
            return std::nullopt;
        }
        // Most of the game's texts are plain ASCII, which a code page that keeps ASCII as it
        // is leaves unchanged: no call into iconv, no buffer four times the text.
        if (m_keepsAscii && IsAscii(input)) {
            if (input.size() <= limit) return std::string(input);
            if (bad == OnBadInput::kStop) return std::string(input.substr(0, limit));
            return std::nullopt;
        }
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // Room for the longest result: four bytes a character, three a kept byte.
        std::string output(input.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = std::min(output.size(), limit);
        while (inLeft > 0) {
            const char* callStart = in;
            if (::iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                continue;
            const bool tooLong = errno == E2BIG;
            if (!tooLong) StepBackOverSkipped({callStart, static_cast<std::size_t>(in - callStart)}, in, inLeft);
            const Kept kept = tooLong ? Kept{} : KeptInstead({in, inLeft}, bad);
            if (kept.used > 0 && kept.output.size() <= outLeft) {
                out = std::copy(kept.output.begin(), kept.output.end(), out);
                outLeft -= kept.output.size();
                in += kept.used;
                inLeft -= kept.used;
                ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                continue;
            }
            // Out of room, or a character the target cannot hold: a fitted text ends there,
            // a whole conversion fails.
            if (bad != OnBadInput::kStop) return std::nullopt;
            break;
        }
        output.resize(static_cast<std::size_t>(out - output.data()));
        return output;
    }

private:
    // Some converters step over an unassigned two-byte character before they report it, so the
    // position they report lies behind it. The bytes a failed call took then do not convert on
    // their own: the character is the last two of them, and the conversion goes back to it.
    void StepBackOverSkipped(std::string_view taken, char*& in, std::size_t& inLeft) {
        if (taken.size() < kSkippedSize || ConvertWhole(taken)) return;
        in -= kSkippedSize;
        inLeft += kSkippedSize;
    }
    // The whole text converted in one call from a fresh state; nothing when any of it fails.
    std::optional<std::string> ConvertWhole(std::string_view text) {
        std::string output(text.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const bool whole =
            ::iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (!whole) return std::nullopt;
        output.resize(static_cast<std::size_t>(out - output.data()));
        return output;
    }

    struct Kept {
        std::string output;
        std::size_t used = 0;  // input bytes it stands for; 0: nothing stands for the input
    };
    // What stands for input that could not be converted: into UTF-8 its first byte kept (when
    // bytes are kept), into the game's code page the byte of a kept byte.
    Kept KeptInstead(std::string_view rest, OnBadInput bad) const {
        Kept kept;
        if (rest.empty()) return kept;
        if (m_toUtf8 && bad == OnBadInput::kKeep) {
            AppendKept(kept.output, static_cast<unsigned char>(rest[0]));
            kept.used = 1;
        } else if (const std::optional<char> byte = m_toUtf8 ? std::nullopt : KeptByteAt(rest)) {
            kept.output.assign(1, *byte);
            kept.used = kKeptSize;
        }
        return kept;
    }

    // Without a converter only ASCII is known to be characters.
    static std::string KeepAllButAscii(std::string_view input) {
        std::string output;
        for (char c : input) {
            if (static_cast<unsigned char>(c) < 0x80)
                output += c;
            else
                AppendKept(output, static_cast<unsigned char>(c));
        }
        return output;
    }

    bool Open() {
        if (m_cd != reinterpret_cast<iconv_t>(-1) &&
            g_generation.load(std::memory_order_acquire) == m_generation)
            return true;
        unsigned generation;
        std::string name;
        {
            std::lock_guard lock(g_nameMutex);
            generation = g_generation;
            name = g_gameCodePage;
        }
        Close();
        m_cd = m_toUtf8 ? ::iconv_open("UTF-8", name.c_str()) : ::iconv_open(name.c_str(), "UTF-8");
        m_generation = generation;
        m_keepsAscii = m_cd != reinterpret_cast<iconv_t>(-1) && KeepsAscii();
        return m_cd != reinterpret_cast<iconv_t>(-1);
    }
    // Whether the converter turns every ASCII character into itself.
    bool KeepsAscii() {
        std::string ascii(127, '\0');
        for (int c = 1; c < 128; ++c) ascii[static_cast<std::size_t>(c - 1)] = static_cast<char>(c);
        return ConvertWhole(ascii) == ascii;
    }
    void Close() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) ::iconv_close(m_cd);
        m_cd = reinterpret_cast<iconv_t>(-1);
    }

    bool m_toUtf8;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
    unsigned m_generation = 0;
    bool m_keepsAscii = false;
};

Converter& ToUtf8Converter() {
    thread_local Converter converter(true);
    return converter;
}

Converter& ToGameConverter() {
    thread_local Converter converter(false);
    return converter;
}

}  // namespace

namespace CodePage {

std::string GameCodePage() {
    std::lock_guard lock(g_nameMutex);
    return g_gameCodePage;
}

void SetGameCodePage(std::string name) {
    std::lock_guard lock(g_nameMutex);
    g_gameCodePage = std::move(name);
    ++g_generation;
}

std::optional<std::string> ToUtf8(std::string_view gameBytes) {
    return ToUtf8Converter().Convert(gameBytes, std::string::npos, OnBadInput::kFail);
}

std::string ToUtf8KeepingBytes(std::string_view gameBytes) {
    return ToUtf8Converter()
        .Convert(gameBytes, std::string::npos, OnBadInput::kKeep)
        .value_or(std::string());
}

bool HasKeptBytes(std::string_view utf8) {
    for (std::size_t at = utf8.find(static_cast<char>(kKeptLead)); at != std::string_view::npos;
         at = utf8.find(static_cast<char>(kKeptLead), at + 1))
        if (KeptByteAt(utf8.substr(at))) return true;
    return false;
}

std::string WithOriginalBytes(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (const std::optional<char> byte = KeptByteAt(utf8.substr(at))) {
            bytes += *byte;
            at += kKeptSize;
        } else {
            bytes += utf8[at++];
        }
    }
    return bytes;
}

std::optional<std::string> ToGame(std::string_view utf8) {
    return ToGameConverter().Convert(utf8, std::string::npos, OnBadInput::kFail);
}

std::string ToGameFitting(std::string_view utf8, std::size_t maxBytes) {
    return ToGameConverter().Convert(utf8, maxBytes, OnBadInput::kStop).value_or(std::string());
}

std::string Fitting(std::string_view utf8, std::size_t maxBytes) {
    return ToUtf8(ToGameFitting(utf8, maxBytes)).value_or(std::string());
}

}  // namespace CodePage
