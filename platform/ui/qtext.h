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

}  // namespace ui
