#include "platform/ui/shorttext.h"

namespace ui {
namespace {

constexpr std::string_view kDots = "...";

// Where the last UTF-8 character of the text starts.
std::size_t LastCharacterStart(std::string_view text) {
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

}  // namespace

std::string MakeShortString(std::string_view text, int width, const TextWidth& measure) {
    if (text.empty() || measure(text) <= width) return std::string(text);
    const int dots = measure(kDots);
    std::string_view kept = text;
    while (measure(kept) + dots > width) {
        const std::size_t last = LastCharacterStart(kept);
        if (last == 0) break;  // one character is left
        kept = kept.substr(0, last);
    }
    return std::string(kept) + std::string(kDots);
}

}  // namespace ui
