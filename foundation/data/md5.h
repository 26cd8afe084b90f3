// The MD5 fingerprint of a data file's image.
#pragma once

#include <cstddef>
#include <string>

namespace MD5 {

// The MD5 digest of the block as 32 lowercase hexadecimal characters.
std::string Digest(const void* data, std::size_t length);

}  // namespace MD5
