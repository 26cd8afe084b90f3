// A text in a fixed room of a server record: at most N - 1 bytes, zero-filled behind, so the
// room always holds its terminating zero.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N>
class FixedText {
public:
    static_assert(N > 0, "a room holds at least its terminating zero");
    static constexpr std::size_t kRoom = N;

    FixedText() = default;

    // Takes the text when it fits its room with the terminating zero; a longer text is refused
    // and leaves the room as it was.
    bool Assign(std::string_view text) {
        if (text.size() >= N) return false;
        m_bytes.fill('\0');
        std::copy(text.begin(), text.end(), m_bytes.begin());
        return true;
    }
    void Clear() { m_bytes.fill('\0'); }

    std::string_view View() const {
        return {m_bytes.data(),
                static_cast<std::size_t>(std::find(m_bytes.begin(), m_bytes.end(), '\0') -
                                         m_bytes.begin())};
    }
    std::string Str() const { return std::string(View()); }

    friend bool operator==(const FixedText&, const FixedText&) = default;

private:
    std::array<char, N> m_bytes{};
};
