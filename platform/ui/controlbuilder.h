// Builds a window's controls from its table and lays them out readably: labels beside their
// fields in a grid (a button between fields beside the field before it), lists and multi-line
// edits full width, buttons in a row, groups framed and, one after another, side by side.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

std::vector<std::unique_ptr<Control>> BuildControls(QWidget* host, std::span<const ControlSpec> table);

}  // namespace ui
