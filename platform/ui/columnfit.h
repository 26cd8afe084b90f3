// The widths below which a report list's column cannot be read: its title whole, and each of
// its cells whole.
#pragma once

#include <QFont>
#include <array>
#include <string_view>

class QHeaderView;

namespace ui {

// The width of a header section that shows its title whole.
int TitleWidth(const QHeaderView& header, std::string_view title);

// A quick upper bound of the width a text takes in a font, which tells without measuring the
// text that a cell shows it whole: each printable ASCII character is measured once, and only a
// text with other characters is measured as a whole.
class TextWidthBound {
public:
    // Measures the font's characters, unless they are measured already.
    void Use(const QFont& font);
    int Of(std::string_view text) const;
    int AverageCharWidth() const { return m_averageCharWidth; }

private:
    static constexpr char kFirst = ' ', kLast = '~';
    QFont m_font;
    bool m_measured = false;
    int m_averageCharWidth = 0;
    std::array<double, kLast - kFirst + 1> m_advances{};
};

}  // namespace ui
