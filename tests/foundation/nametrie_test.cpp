// The name index of the item and monster boxes.
#include "foundation/data/nametrie.h"

#include <gtest/gtest.h>

namespace {

TEST(NameTrie, FindsWholeNamesInsertedInAnyOrder) {
    NameTrie names;
    // Each insert starts where it parts from the name before: longer, shorter, sideways.
    for (auto [name, id] :
         {std::pair{"abc", 1}, {"ab", 2}, {"abd", 3}, {"b", 4}, {"abcd", 5}, {"abc", 6}, {"", 7}})
        names.nt_Insert(name, id);
    const std::pair<const char*, int> expected[] = {
        {"abc", 6}, {"ab", 2}, {"abd", 3},  {"b", 4},      {"abcd", 5},
        {"", 7},    {"a", -1}, {"abe", -1}, {"abcde", -1}, {"c", -1}};
    for (auto [name, id] : expected) EXPECT_EQ(names.nt_Find(name), id) << name;
    names.nt_Free();
    EXPECT_EQ(names.nt_Find("abc"), -1);
    names.nt_Insert("abx", 8);
    EXPECT_EQ(names.nt_Find("abx"), 8);
    EXPECT_EQ(names.nt_Find("ab"), -1);
}

}  // namespace
