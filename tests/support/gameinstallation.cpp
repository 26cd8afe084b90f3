/*
 * Builds throwaway folders for tests. GameInstallation runs the sandbox's installation generator
 * into a fresh temporary folder, passing the database environment when the sandbox has one.
 * TempDir is a bare temporary folder with a helper that writes files into it. Both delete their
 * folder on destruction, and GameInstallation also puts back the global data-file digests it
 * swapped out. CurrentDir enters a folder and returns to the previous one when it goes out of
 * scope.
 */
#include "tests/support/gameinstallation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include "tests/support/sandbox.h"
#include "tests/support/scratchdir.h"

namespace {

// mkdtemp replaces the trailing XXXXXX in place; on failure the test is marked failed but the
// string is still returned.
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvix-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
    return pattern;
}

}  // namespace

GameInstallation::GameInstallation(const std::string& extraArguments)
    : m_dir(MakeTempDir()), m_digestsBefore(std::exchange(g_DataFileDigests, DataFileDigests())) {
    std::string command = std::string(Sandbox::kPython) + " " +
                          Sandbox::SourcePath("sandbox/generate/installation.py") + " " + m_dir;
    const std::string env = Sandbox::DatabaseDir() + "/env";
    if (std::filesystem::exists(env)) {
        command += " --db-env " + env;
        // The scripts name the sandbox databases: reach them through the process's ODBC
        // configuration.
        Sandbox::UseOdbcConfiguration();
    }
    command += " " + extraArguments;
    // EXPECT rather than ASSERT, so a failed generation is reported but the object is still fully
    // built.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

GameInstallation::~GameInstallation() {
    g_DataFileDigests = m_digestsBefore;
    std::error_code ignored;
    // Removal errors go to the error code and are ignored, so a destructor never throws.
    std::filesystem::remove_all(m_dir, ignored);
}

TempDir::TempDir() : m_dir(MakeTempDir()) {}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

std::string TempDir::Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path path = Path(relative);
    std::filesystem::create_directories(path.parent_path());
    // Parent folders are created first, so relative may name nested paths.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

CurrentDir::CurrentDir(const std::string& dir)
    : m_previous(std::filesystem::current_path().string()) {
    EnterDir(dir);
}

CurrentDir::~CurrentDir() { std::filesystem::current_path(m_previous); }
