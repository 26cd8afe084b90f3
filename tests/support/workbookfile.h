// Test workbooks written by the spreadsheet library of another language, so that the console's
// reader is checked against files it did not make itself.
#pragma once

#include <filesystem>
#include <string>

// Writes the .xls file name in the current directory from the description that
// sandbox/generators/makeworkbook.py reads, and answers its absolute path.
std::filesystem::path MakeWorkbook(const std::string& name, const std::string& description);
