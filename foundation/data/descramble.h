// The scrambling of the game's data files and server-info scripts.
#pragma once

#include <cstddef>
#include <cstdint>

// Scrambles or unscrambles a block in place: the routine is its own inverse, so the one
// function both hides a plain block and restores a stored one.
void DescrambleBuffer(std::uint8_t* data, std::size_t length);
