/*
 * Takes a spin-lock word that a first compare-exchange missed: 4000 paused tries, then 4000 tries
 * each after a yield, then one try a second for as long as it takes.
 */
#include "foundation/spinlock.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kSpinAttempts = 4000;
constexpr int kYieldAttempts = 4000;

bool TryTake(std::atomic<std::uint32_t>& lock) {
    std::uint32_t expected = 0;
    // Acquire pairs with the guard's releasing store of 0, so the last holder's writes are seen by
    // the new one.
    return lock.compare_exchange_strong(expected, 1, std::memory_order_acquire);
}

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void SpinLockAcquire(std::atomic<std::uint32_t>& lock) {
    // Short waits stay cheap; a holder that was descheduled gets the processor back.
    for (int i = 0; i < kSpinAttempts; ++i) {
        if (TryTake(lock)) return;
        Pause();
    }
    for (int i = 0; i < kYieldAttempts; ++i) {
        std::this_thread::yield();
        if (TryTake(lock)) return;
    }
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (TryTake(lock)) return;
    }
}
