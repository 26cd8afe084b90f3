// A lock for very short critical sections that one thread takes very often: one atomic
// exchange to take it, a plain store to let it go.
#pragma once

#include <atomic>
#include <thread>

// Waiting looks at the lock less and less often, so that the waiter's reads do not keep
// taking the lock's cache line from a holder that takes it again and again; after a while it
// gives the processor away between tries, so that a holder that was descheduled gets to run.
// It never sleeps for long. Meets BasicLockable, for std::lock_guard.
class SpinYieldLock {
public:
    void lock() {
        if (!m_taken.exchange(true, std::memory_order_acquire)) return;
        for (;;) {
            for (int pauses = 1; pauses <= kMostPauses; pauses *= 2) {
                for (int i = 0; i < pauses; ++i) Pause();
                if (!m_taken.load(std::memory_order_relaxed) &&
                    !m_taken.exchange(true, std::memory_order_acquire))
                    return;
            }
            std::this_thread::yield();
        }
    }
    void unlock() { m_taken.store(false, std::memory_order_release); }

private:
    static constexpr int kMostPauses = 1024;
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }

    std::atomic<bool> m_taken{false};
};
