// Base64 text of bytes, for mail logons and message bodies.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The standard alphabet with '=' padding, on one line; empty bytes give an empty text.
std::string Base64Encode(std::string_view bytes);

}  // namespace platform
