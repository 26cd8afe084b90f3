// The earlier program's tool table: the console's tool forms, with the earlier edition's
// variants in place of the forms they replace.
#pragma once

#include <span>

#include "shell/kit/tooltable.h"

std::span<const ToolEntry> EarlierTools();
