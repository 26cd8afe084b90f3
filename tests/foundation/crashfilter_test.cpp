/*
 * Checks the crash filter end to end in a forked child that installs it and writes through a bad
 * pointer. The parent then looks beside the test executable for a call-stack text and a dump
 * written since the fork. It checks that both names carry one stamp, what each file holds, and
 * that the Msg debug log of that date names the dump. Both files are removed afterwards, since
 * they lie beside the program rather than in the scratch folder.
 */
#include "foundation/crashfilter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/scratchdir.h"

namespace {

[[gnu::noinline]] void WriteThroughAWildPointer() {
    // Not null, so the undefined-behaviour checks let the fault itself happen; read through
    // a volatile so that no compiler sees the address coming.
    volatile std::uintptr_t address = 0x10;
    *reinterpret_cast<volatile int*>(address) = 1;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CrashFilter, ACrashLeavesACallStackAndADumpBesideTheProgram) {
    ScratchDir dir;
    auto program = std::filesystem::read_symlink("/proc/self/exe");
    auto before = std::filesystem::file_time_type::clock::now();

    // The crash must happen in a child, because the filter still lets SIGSEGV end the process,
    // which the parent's checks require.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallCrashFilter();
        WriteThroughAWildPointer();
        // Reached only if the write did not fault; a normal exit then fails the WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::filesystem::path callStack, dump;
    std::string prefix = program.filename().string() + " ";
    for (const auto& entry : std::filesystem::directory_iterator(program.parent_path())) {
        std::string name = entry.path().filename().string();
        // Skips names that do not start with the program name and a space, and files older than
        // the fork, so leftovers of earlier runs are never picked up.
        if (name.rfind(prefix, 0) != 0 || entry.last_write_time() < before) continue;
        if (name.ends_with("CallStack.txt")) callStack = entry.path();
        if (name.ends_with(".mdmp")) dump = entry.path();
    }
    ASSERT_FALSE(callStack.empty());
    ASSERT_FALSE(dump.empty());
    std::string stamp = callStack.filename().string();
    // Cuts the prefix and the 13 characters of "CallStack.txt", leaving the stamp the dump's name
    // must share; its first ten characters name the day's Msg log below.
    stamp = stamp.substr(prefix.size(), stamp.size() - prefix.size() - 13);
    EXPECT_EQ(dump.filename().string(), prefix + stamp + ".mdmp");

    std::string text = ReadFile(callStack);
    EXPECT_NE(text.find("caused an: < EXCEPTION_ACCESS_VIOLATION >"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(74, '-')), std::string::npos);
    EXPECT_NE(text.find("WriteThroughAWildPointer"), std::string::npos) << text;
    EXPECT_NE(ReadFile(dump).find("memory map"), std::string::npos);
    EXPECT_NE(
        ReadFile(std::filesystem::path("DebugMessage") / ("Msg_" + stamp.substr(0, 10) + ".txt"))
            .find("EXCEPTION - Saved dump file to '" + dump.string() + "'"),
        std::string::npos);
    std::filesystem::remove(callStack);
    std::filesystem::remove(dump);
}

}  // namespace
