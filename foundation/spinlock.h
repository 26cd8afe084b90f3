// The pool's spin lock: a 32-bit word taken by compare-exchange, waited for by spinning, yielding, then sleeping.
#pragma once

#include <atomic>
#include <cstdint>

// Takes the lock after a first compare-exchange by the caller failed.
void SpinLockAcquire(std::atomic<std::uint32_t>& lock);

// Holds a spin-lock word for one scope.
class SpinLockGuard {
public:
    explicit SpinLockGuard(std::atomic<std::uint32_t>& lock) : m_lock(lock) {
        std::uint32_t expected = 0;
        if (!m_lock.compare_exchange_strong(expected, 1, std::memory_order_acquire))
            SpinLockAcquire(m_lock);
    }
    ~SpinLockGuard() { m_lock.exchange(0, std::memory_order_release); }
    SpinLockGuard(const SpinLockGuard&) = delete;
    SpinLockGuard& operator=(const SpinLockGuard&) = delete;

private:
    std::atomic<std::uint32_t>& m_lock;
};
