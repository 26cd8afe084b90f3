// The result codes of the earlier edition's wrappers, and the call texts of all wrappers.
#include "earlier/db/earlierprocedure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tests/support/sandbox.h"

namespace {

using EarlierProcedure::Answer;
using EarlierProcedure::Decide;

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

// Every call text is written once in the product's sources, so no two wrappers share one.
TEST(EarlierCallTexts, EveryCallTextAppearsOnceInTheTree) {
    const std::regex callText(R"("\{CALL [^"]*")");
    std::map<std::string, int> seen;
    for (const char* folder :
         {"platform", "foundation", "shell", "accounts", "items", "logs", "earlier", "app"}) {
        const std::filesystem::path root = Sandbox::SourcePath(folder);
        if (!std::filesystem::exists(root)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto extension = entry.path().extension();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), callText), end; it != end;
                 ++it)
                ++seen[it->str()];
        }
    }
    EXPECT_GT(seen.size(), 200u) << "the tree is read";
    for (const auto& [text, count] : seen) EXPECT_EQ(count, 1) << text;
}

}  // namespace
