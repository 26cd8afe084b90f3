// Colour values as the console keeps them (0x00BBGGRR), and the system's colours.
#pragma once

#include <cstdint>

class QColor;

namespace ui {

constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue) << 16;
}
constexpr int RedOf(std::uint32_t colour) { return colour & 0xFF; }
constexpr int GreenOf(std::uint32_t colour) { return (colour >> 8) & 0xFF; }
constexpr int BlueOf(std::uint32_t colour) { return (colour >> 16) & 0xFF; }

enum class SysColor { Window, WindowText, Highlight, HighlightText, GrayText };

// The desktop's colour for that role.
std::uint32_t SystemColor(SysColor role);

QColor ToQColor(std::uint32_t colour);

}  // namespace ui
