// Every tool form of the console, in the order the frame creates them.
#pragma once

#include <span>

#include "shell/kit/tooltable.h"

std::span<const ToolEntry> ConsoleTools();
