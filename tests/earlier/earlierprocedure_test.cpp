// The result codes of the earlier edition's wrappers, and the call texts of all wrappers.
#include "earlier/db/earlierprocedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/sandbox.h"

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Decide;

// Each row is (answer kind, whether the call ran, output X, expected result). XIs1 and XIs0 look
// only at X, so {XIs1, false, 1} is true. Ran looks only at whether the call ran. RanXIs1 and
// RanXIs0 need both.
TEST(EarlierResultCode, AnswersByWhetherTheCallRanAndItsOutput) {
    struct Case {
        Answer answer;
        bool ran;
        std::int64_t x;
        bool expected;
    };
    const Case cases[] = {
        {Answer::XIs1, true, 1, true},      {Answer::XIs1, false, 1, true},
        {Answer::XIs1, true, 0, false},     {Answer::XIs1, true, -1, false},
        {Answer::XIs0, false, 0, true},     {Answer::XIs0, true, 1, false},
        {Answer::XIs0, true, -1, false},    {Answer::Ran, true, -1, true},
        {Answer::Ran, false, 1, false},     {Answer::RanXIs1, true, 1, true},
        {Answer::RanXIs1, false, 1, false}, {Answer::RanXIs1, true, 2, false},
        {Answer::RanXIs0, true, 0, true},   {Answer::RanXIs0, false, 0, false},
        {Answer::RanXIs0, true, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decide(c.answer, c.ran, c.x), c.expected)
            << "code " << static_cast<int>(c.answer) << ", ran " << c.ran << ", X " << c.x;
}

// The whole text of every source of a folder with one of the extensions.
std::vector<std::string> Sources(const char* folder,
                                 std::initializer_list<const char*> extensions) {
    std::vector<std::string> sources;
    const std::filesystem::path root = Sandbox::SourcePath(folder);
    // A folder that is not there gives an empty list instead of letting the directory iterator
    // throw.
    if (!std::filesystem::exists(root)) return sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const auto extension = entry.path().extension();
        // extension() keeps the leading dot, which is why the callers pass ".cpp" and ".h".
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        sources.push_back(text.str());
    }
    return sources;
}

// Every call text is written once in the product's sources, so no two wrappers share one.
TEST(EarlierCallTexts, EveryCallTextAppearsOnceInTheTree) {
    // Matches a quoted string from "{CALL to its closing quote, so the whole text, parameter marks
    // included, is the key that is counted.
    const std::regex callText(R"("\{CALL [^"]*")");
    std::map<std::string, int> seen;
    for (const char* folder :
         {"platform", "foundation", "shell", "accounts", "items", "logs", "earlier", "app"})
        for (const std::string& source : Sources(folder, {".cpp", ".h"}))
            for (std::sregex_iterator it(source.begin(), source.end(), callText), end; it != end;
                 ++it)
                ++seen[it->str()];
    // Sources answers empty for missing folders, so this floor keeps the test from passing when
    // the tree was not found.
    EXPECT_GT(seen.size(), 200u) << "the tree is read";
    for (const auto& [text, count] : seen) EXPECT_EQ(count, 1) << text;
}

// Each of the earlier edition's 184 wrappers runs the procedure it is named after through a
// call text of its own.
TEST(EarlierCallTexts, EveryEarlierWrapperCallsItsOwnProcedure) {
    // A wrapper is a name starting with p_ or usp_ whose first parameter is a CODBCStatement
    // reference; group 1 is the name.
    const std::regex wrapper(R"(\b((?:p|usp)_\w+)\(\s*CODBCStatement&)");
    // Group 1 takes only the procedure name, stopping at the first character that is not a word
    // character.
    const std::regex callText(R"("\{CALL (\w+))");
    std::set<std::string> wrappers;
    for (const std::string& source : Sources("earlier/db", {".h"}))
        for (std::sregex_iterator it(source.begin(), source.end(), wrapper), end; it != end; ++it)
            wrappers.insert((*it)[1]);
    std::map<std::string, int> called;
    for (const std::string& source : Sources("earlier/db", {".cpp"}))
        for (std::sregex_iterator it(source.begin(), source.end(), callText), end; it != end; ++it)
            ++called[(*it)[1]];
    EXPECT_EQ(wrappers.size(), 184u);
    // operator[] inserts a zero count for a wrapper that has no call text, so such a wrapper fails
    // here. After this loop, called holds every wrapper name.
    for (const std::string& name : wrappers) EXPECT_EQ(called[name], 1) << name;
    // Since every wrapper name is now in called, any extra key is a call text whose procedure has
    // no wrapper.
    EXPECT_EQ(called.size(), wrappers.size()) << "no call text without its wrapper";
}

}  // namespace
