/*
 * Supplies the millisecond tick and the calendar time, from the functions installed through
 * SetTick and SetNow when they are set, and otherwise from the steady clock and std::time.
 */
#include "shell/serverops/noticeclock.h"

#include <chrono>

namespace NoticeClock {
namespace {
std::uint32_t (*g_tick)() = nullptr;
std::time_t (*g_now)() = nullptr;
}  // namespace

std::uint32_t TickMs() {
    if (g_tick) return g_tick();
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::time_t Now() { return g_now ? g_now() : std::time(nullptr); }

void SetTick(std::uint32_t (*tick)()) { g_tick = tick; }
void SetNow(std::time_t (*now)()) { g_now = now; }

}  // namespace NoticeClock
