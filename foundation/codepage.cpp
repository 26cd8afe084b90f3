#include "foundation/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <atomic>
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

// One iconv descriptor per thread and direction: a descriptor keeps state and may not be
// shared between threads.
class Converter {
public:
    Converter(bool toUtf8) : m_toUtf8(toUtf8) {}
    ~Converter() { Close(); }

    std::optional<std::string> Convert(std::string_view input, std::size_t limit,
                                       bool stopAtFailure) {
        if (!Open()) return std::nullopt;
        // Most of the game's texts are plain ASCII, which a code page that keeps ASCII as it
        // is leaves unchanged: no call into iconv, no buffer four times the text.
        if (m_keepsAscii && IsAscii(input)) {
            if (input.size() <= limit) return std::string(input);
            if (stopAtFailure) return std::string(input.substr(0, limit));
            return std::nullopt;
        }
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string output(input.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = std::min(output.size(), limit);
        while (inLeft > 0) {
            if (::iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
                continue;
            // Out of room, or a character the target cannot hold: a fitted text ends there,
            // a whole conversion fails.
            if (!stopAtFailure) return std::nullopt;
            break;
        }
        output.resize(static_cast<std::size_t>(out - output.data()));
        return output;
    }

private:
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
        std::string output(ascii.size() * 4, '\0');
        char* in = ascii.data();
        std::size_t inLeft = ascii.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const bool whole =
            ::iconv(m_cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
            inLeft == 0;
        output.resize(static_cast<std::size_t>(out - output.data()));
        return whole && output == ascii;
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
    return ToUtf8Converter().Convert(gameBytes, std::string::npos, false);
}

std::optional<std::string> ToGame(std::string_view utf8) {
    return ToGameConverter().Convert(utf8, std::string::npos, false);
}

std::string ToGameFitting(std::string_view utf8, std::size_t maxBytes) {
    return ToGameConverter().Convert(utf8, maxBytes, true).value_or(std::string());
}

}  // namespace CodePage
