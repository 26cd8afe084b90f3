// The position-weighted byte sum that fingerprints a data table beside its digest.
#pragma once

#include <cstddef>
#include <cstdint>

// The sum of (first + i) * data[i] over the n bytes, modulo 2^32: a block's part of the sum
// of a whole image whose byte positions count from first.
std::uint32_t WeightedByteSum(const std::uint8_t* data, std::size_t n, std::uint32_t first);
