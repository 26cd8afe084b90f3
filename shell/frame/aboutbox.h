// The About box: the program's icon and name.
#pragma once

#include "platform/ui/dialog.h"

class CAboutDlg : public ui::Dialog {
public:
    CAboutDlg() : ui::Dialog("Torvane operator tool information") {}

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
};
