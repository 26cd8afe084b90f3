// The clocks the notice forms run on: the millisecond tick that paces their sessions and the
// local time that schedules are matched against. Tests put clocks of their own in.
#pragma once

#include <cstdint>
#include <ctime>

namespace NoticeClock {

std::uint32_t TickMs();
std::time_t Now();
// nullptr restores the system's clock.
void SetTick(std::uint32_t (*tick)());
void SetNow(std::time_t (*now)());

}  // namespace NoticeClock
