/*
 * Writes the description to name.txt and runs makeworkbook.py through the shell with that file on
 * standard input. It then answers the absolute path of name, and a nonzero exit status is a test
 * failure.
 */
#include "tests/support/workbookfile.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/filebytes.h"
#include "tests/support/sandbox.h"

std::filesystem::path MakeWorkbook(const std::string& name, const std::string& description) {
    WriteBytes(name + ".txt", description);
    // Each path is single-quoted for the shell, so name must not hold a quote.
    const std::string command = std::string(Sandbox::kPython) + " '" +
                                Sandbox::SourcePath("sandbox/generators/makeworkbook.py") +
                                "' '" + name + "' < '" + name + ".txt'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return std::filesystem::absolute(name);
}
