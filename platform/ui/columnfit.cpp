#include "platform/ui/columnfit.h"

#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <algorithm>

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

int CellWidth(const QTreeView& view, std::string_view text) {
    // A cell's text keeps the focus frame's margin and one pixel on either side.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return view.fontMetrics().horizontalAdvance(ToQ(text)) + 2 * margin + 2;
}

bool IsDateText(std::string_view text) {
    if (text.size() < 8 || text.size() > 32 || text[0] < '0' || text[0] > '9') return false;
    int digits = 0, dateMarks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '-' || c == '/' || c == '.') {
            ++dateMarks;
        } else if (c != ':' && c != ' ') {
            // A twelve-hour time ends on its half of the day.
            const std::string_view rest = text.substr(i);
            return (rest == "AM" || rest == "PM") && digits >= 6 && dateMarks >= 2;
        }
    }
    return digits >= 6 && dateMarks >= 2;
}

}  // namespace ui
