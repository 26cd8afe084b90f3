#include "platform/ui/columnfit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <cmath>

#include "platform/ui/qtext.h"

namespace ui {

int TitleWidth(const QHeaderView& header, std::string_view title) {
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.orientation = Qt::Horizontal;
    option.text = ToQ(title);
    option.fontMetrics = header.fontMetrics();
    return header.style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), &header)
        .width();
}

void TextWidthBound::Use(const QFont& font) {
    if (m_measured && font == m_font) return;
    const QFontMetricsF metrics(font);
    for (char c = kFirst; c <= kLast; ++c)
        m_advances[static_cast<std::size_t>(c - kFirst)] = metrics.horizontalAdvance(QChar(c));
    m_averageCharWidth = QFontMetrics(font).averageCharWidth();
    m_font = font;
    m_measured = true;
}

// Kerning all but always narrows a pair of characters, so that the sum of the characters'
// advances, rounded up with a pixel to spare, is at least the text's width.
int TextWidthBound::Of(std::string_view text) const {
    double width = 0;
    for (const char c : text) {
        if (c < kFirst || c > kLast) {
            width = QFontMetricsF(m_font).horizontalAdvance(ToQ(text));
            break;
        }
        width += m_advances[static_cast<std::size_t>(c - kFirst)];
    }
    return static_cast<int>(std::ceil(width)) + 1;
}

}  // namespace ui
