// UTF-8 texts to and from Qt's strings; used only inside the window layer.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

// A game byte that is no character of the game's code page travels in the console's UTF-8 as
// the code point U+DC00 + the byte (three bytes: 0xED, 0xB0 + its top two bits, 0x80 + the
// rest). A window holds it as that lone surrogate, which it shows as an unknown character, and
// gives it back unchanged.
namespace detail {

inline int KeptByteAt(std::string_view text, std::size_t at) {
    if (at + 3 > text.size() || static_cast<unsigned char>(text[at]) != 0xED) return -1;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    const auto third = static_cast<unsigned char>(text[at + 2]);
    if ((second & 0xFC) != 0xB0 || (third & 0xC0) != 0x80) return -1;
    return (second & 0x03) << 6 | (third & 0x3F);
}

inline bool IsKeptByte(const QString& text, qsizetype at) {
    const char16_t unit = text[at].unicode();
    return unit >= 0xDC00 && unit <= 0xDCFF && (at == 0 || !text[at - 1].isHighSurrogate());
}

}  // namespace detail

inline QString ToQ(std::string_view text) {
    QString out;
    std::size_t start = 0;
    for (std::size_t at = text.find('\xED'); at != std::string_view::npos;
         at = text.find('\xED', at)) {
        const int byte = detail::KeptByteAt(text, at);
        if (byte < 0) {
            ++at;
            continue;
        }
        out += QString::fromUtf8(text.data() + start, static_cast<qsizetype>(at - start));
        out += QChar(static_cast<char16_t>(0xDC00 + byte));
        start = at += 3;
    }
    return out +
           QString::fromUtf8(text.data() + start, static_cast<qsizetype>(text.size() - start));
}

inline std::string FromQ(const QString& text) {
    std::string out;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!detail::IsKeptByte(text, at)) continue;
        out += text.mid(start, at - start).toUtf8().toStdString();
        const int byte = text[at].unicode() - 0xDC00;
        out +=
            {'\xED', static_cast<char>(0xB0 | byte >> 6), static_cast<char>(0x80 | (byte & 0x3F))};
        start = at + 1;
    }
    return out + text.mid(start).toUtf8().toStdString();
}

// Multi-line edits hold their lines the way the console's texts do, each break "\r\n".
inline QString FromWindowsLines(QString text) { return text.replace("\r\n", "\n"); }
inline QString ToWindowsLines(QString text) {
    return text.replace(QChar::ParagraphSeparator, '\n').replace("\n", "\r\n");
}

}  // namespace ui
