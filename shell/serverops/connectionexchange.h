// What a World Manager session asked on one connection, kept with that connection's number.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

// Only the connection a session holds now can still answer, and the session settles it before
// it connects again, so one exchange is all there is to keep: keeping the next one drops any
// left from a connection that can never answer.
template <class T>
class ConnectionExchange {
public:
    void Keep(std::uint32_t connection, T exchange) {
        m_kept.emplace(connection, std::move(exchange));
    }
    // The exchange of that connection; null when none is kept for it.
    T* For(std::uint32_t connection) {
        return m_kept && m_kept->first == connection ? &m_kept->second : nullptr;
    }
    const T* For(std::uint32_t connection) const {
        return m_kept && m_kept->first == connection ? &m_kept->second : nullptr;
    }
    void Forget(std::uint32_t connection) {
        if (For(connection)) m_kept.reset();
    }
    bool Holds() const { return m_kept.has_value(); }

private:
    std::optional<std::pair<std::uint32_t, T>> m_kept;
};
