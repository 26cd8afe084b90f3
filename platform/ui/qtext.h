// UTF-8 texts to and from Qt's strings; used only inside the window layer.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace ui {

inline QString ToQ(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }

// Multi-line edits hold their lines the way the console's texts do, each break "\r\n".
inline QString FromWindowsLines(QString text) { return text.replace("\r\n", "\n"); }
inline QString ToWindowsLines(QString text) {
    return text.replace(QChar::ParagraphSeparator, '\n').replace("\n", "\r\n");
}

}  // namespace ui
