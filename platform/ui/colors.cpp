/*
 * Maps the console's colour roles onto the Qt application palette and converts packed colours into
 * QColor.
 */
#include "platform/ui/colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace ui {

std::uint32_t SystemColor(SysColor role) {
    QPalette palette = QApplication::palette();
    QColor colour;
    switch (role) {
        // Window takes the palette's Base colour, the background of text views, and GrayText takes
        // the Text colour of the Disabled group.
        case SysColor::Window: colour = palette.color(QPalette::Base); break;
        case SysColor::WindowText: colour = palette.color(QPalette::Text); break;
        case SysColor::Highlight: colour = palette.color(QPalette::Highlight); break;
        case SysColor::HighlightText: colour = palette.color(QPalette::HighlightedText); break;
        case SysColor::GrayText:
            colour = palette.color(QPalette::Disabled, QPalette::Text);
            break;
    }
    return Rgb(colour.red(), colour.green(), colour.blue());
}

QColor ToQColor(std::uint32_t colour) { return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

}  // namespace ui
