// Message boxes. Under the test driver they are answered from its queue instead of shown.
#pragma once

#include <string_view>

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };

// The answers, numbered as the console's callers compare them.
namespace Answer {
enum : int { Ok = 1, Cancel = 2, Yes = 6, No = 7 };
}

// Shows the box modally over the active window and answers the button pressed.
int MessageBox(std::string_view text, std::string_view caption = "", Buttons buttons = Buttons::Ok,
               Icon icon = Icon::None);

}  // namespace ui
