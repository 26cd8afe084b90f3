/*
 * Supplies the About box's controls from a fixed table: an icon, the program's name and a default
 * OK button.
 */
#include "shell/frame/aboutbox.h"

namespace {
constexpr ui::ControlSpec kControls[] = {
    {0, ui::Kind::Icon},
    {0, ui::Kind::Static, "Torvane Operator Tool", ui::Flag::Wide},
    {1, ui::Kind::Button, "OK", ui::Flag::Default},
};
}

std::span<const ui::ControlSpec> CAboutDlg::ControlTable() const { return kControls; }
