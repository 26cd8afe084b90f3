// Where a single-line edit shows a text the program puts in it: from its first character.
#pragma once

#include <QLineEdit>

namespace ui {

// A name, path or notice wider than its edit shows how it begins; Qt leaves the cursor after the
// last character, which scrolls the beginning out of sight. Called wherever the program has just
// filled a line; what the operator types, and a piece the program appends for the operator to
// type after, leave the cursor where they put it. Null (a drop-down list has no line) does
// nothing.
inline void ShowFromStart(QLineEdit* line) {
    if (line) line->setCursorPosition(0);
}

}  // namespace ui
