// The statistics program as the console runs it: where it lies, what it is told, and where the
// workbook it writes is opened from.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/datetimectrl.h"

namespace StatisticsProgram {

// Below the current directory.
constexpr const char* kProgram = "Statistics/Statistics.exe";
constexpr const char* kFolder = "Statistics/";

// The workbook name the form offers for a boundary date: a name below the program's folder.
std::string DefaultOutputName(const ui::DateTime& boundary);

// The program's arguments: it resets its folder to its own, takes the boundary date and
// writes the workbook of that name. The name is one argument, however many blanks it holds.
std::vector<std::string> Arguments(const ui::DateTime& boundary, const std::string& outputName);

// Where the workbook of that name lies: a full path as it is, any other name below the
// program's folder.
std::string WorkbookPath(const std::string& outputName);

}  // namespace StatisticsProgram
