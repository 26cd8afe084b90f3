// The levels of the character titles' grades, their change list and the chosen title.
#include "earlier/data/titlegradestates.h"

#include <gtest/gtest.h>

#include "foundation/data/gamedatatables.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/gameinstallation.h"

namespace {

// The fixture builds a table of twelve 164-byte records, each with its index in byte 0 and zeros
// elsewhere, and the TitleGradeStates under test over that table.
class TitleGrades : public ::testing::Test {
protected:
    TitleGrades() {
        // Title 5, grade 1 is named "Knight".
        TvdBuilder builder(1881, 164);
        for (std::uint16_t i = 0; i < 12; ++i) {
            std::string record(164, '\0');
            record[0] = static_cast<char>(i);
            // Grade 1's name starts at byte 44 (4 + 40 × 1) of title 5's record.
            if (i == 5) record.replace(4 + 40 * 1, 6, "Knight");
            builder.AddRaw(record);
        }
        // The same two numbers given to the builder are passed to Load, so the file's record size
        // and the table's expected size agree.
        EXPECT_TRUE(table.Load(dir.Write("CharacterTitleData.tvd", builder.Bytes()), 1881, 164));
    }

    TempDir dir;
    CharacterTitleTable table;
    // Members are built in declaration order, so the table exists before states is built over it.
    TitleGradeStates states{table};
};

TEST_F(TitleGrades, AResetChoosesNoTitleAndCountsTitleTenWhole) {
    EXPECT_TRUE(states.IsSelected(0, 0, 0xFFFF));
    EXPECT_EQ(states.SelectedName(), "");
    // Title ten's four grades count as levelled without any SetLevel; the two grades of title 3
    // set in the next test raise this to 6.
    EXPECT_EQ(states.CountLevelled(), 4);
    EXPECT_EQ(states.ChangedCount(), 0);
    ASSERT_TRUE(states.SetLevel(3, 2, 3));
    // Reset clears the levels and also empties the change list, so both read as they did after
    // construction.
    states.Reset();
    EXPECT_EQ(states.GetLevel(3, 2), 0);
    EXPECT_EQ(states.ChangedCount(), 0);
}

TEST_F(TitleGrades, SetLevelStoresTwoBitsAndRecordsThePairOnce) {
    EXPECT_TRUE(states.SetLevel(3, 2, 3));
    EXPECT_TRUE(states.SetLevel(3, 2, 3));
    EXPECT_EQ(states.ChangedCount(), 1);
    EXPECT_EQ(states.Changed(0), std::make_pair(std::uint8_t{3}, std::uint8_t{2}));
    EXPECT_EQ(states.GetLevel(3, 2), 3);
    EXPECT_TRUE(states.HasLevel3(3, 2, 1234));
    // Grade g's level takes bits 2g and 2g+1 of the title's byte: level 3 at grade 2 is 3 << 4 =
    // 0x30.
    EXPECT_EQ(states.EntryByte(3), 0x30);
    EXPECT_TRUE(states.SetLevel(3, 0, 6));  // only the low two bits
    // 6 & 3 = 2 lands in bits 0 and 1, so 0x30 | 0x02 = 0x32.
    EXPECT_EQ(states.EntryByte(3), 0x32);
    EXPECT_EQ(states.CountLevelled(), 6);

    // One byte sets all four grades of title 7 to 3 at once, yet adds no pair to the change list.
    EXPECT_TRUE(states.SetEntryByte(7, 0xFF));
    EXPECT_EQ(states.GetLevel(7, 3), 3);
    EXPECT_EQ(states.ChangedCount(), 2) << "a whole byte is not a change";
    // Titles run from 0 to 56, so 57 is the first title refused.
    EXPECT_FALSE(states.SetEntryByte(57, 1));
    EXPECT_EQ(states.EntryByte(57), std::nullopt);
}

TEST_F(TitleGrades, PairsOutsideTheTitlesAndGradesAreRefused) {
    for (auto [title, grade] : {std::pair<int, int>{57, 0}, {0, 4}, {255, 255}}) {
        const auto t = static_cast<std::uint8_t>(title), g = static_cast<std::uint8_t>(grade);
        EXPECT_FALSE(states.SetLevel(t, g, 1)) << title << "," << grade;
        EXPECT_FALSE(states.MarkChanged(t, g)) << title << "," << grade;
        EXPECT_EQ(states.GetLevel(t, g), 0);
    }
    EXPECT_EQ(states.ChangedCount(), 0);
    for (std::uint8_t title = 0; title < 57; ++title)
        for (std::uint8_t grade = 0; grade < 4; ++grade)
            EXPECT_TRUE(states.MarkChanged(title, grade));
    // Every pair of 57 titles and 4 grades enters the list once: 57 × 4 = 228.
    EXPECT_EQ(states.ChangedCount(), 228);
    // MarkChanged answers false on a pair already listed, while SetLevel still answers true for a
    // repeated pair.
    EXPECT_FALSE(states.MarkChanged(56, 3));
    EXPECT_EQ(states.ChangedCount(), 228);
}

// After construction title 0 is the chosen title, so it answers level 3. Title 10 answers level 3
// only when it is chosen with the same value, so value 7 fails here. Title 60 lies outside the
// table and reads as unset.
TEST_F(TitleGrades, LevelTestsHoldEveryGradeForTitlesZeroAndTen) {
    ASSERT_TRUE(states.SetLevel(4, 1, 2));
    struct Case {
        std::uint8_t title, grade;
        bool unset, level1, level2, level3;
    } cases[] = {
        {0, 3, false, true, true, true},    {10, 3, false, true, true, false},
        {4, 1, false, true, true, false},   {4, 0, true, false, false, false},
        {60, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(states.IsUnset(c.title, c.grade, 7), c.unset) << int{c.title};
        EXPECT_EQ(states.HasLevel1(c.title, c.grade, 7), c.level1) << int{c.title};
        EXPECT_EQ(states.HasLevel2(c.title, c.grade, 7), c.level2) << int{c.title};
        EXPECT_EQ(states.HasLevel3(c.title, c.grade, 7), c.level3) << int{c.title};
    }
}

TEST_F(TitleGrades, SelectNeedsLevelTwoAndNamesTheChoice) {
    ASSERT_TRUE(states.SetLevel(5, 1, 1));
    EXPECT_FALSE(states.Select(5, 1, 0));
    EXPECT_TRUE(states.IsSelected(0, 0, 0xFFFF)) << "the old choice stays";

    ASSERT_TRUE(states.SetLevel(5, 1, 2));
    EXPECT_TRUE(states.Select(5, 1, 0));
    EXPECT_EQ(states.SelectedName(), "Knight");
    // For title 5 only title and grade are compared, so the value 999 does not matter.
    EXPECT_TRUE(states.IsSelected(5, 1, 999)) << "grades, not values, tell other titles apart";
    EXPECT_FALSE(states.IsSelected(5, 2, 0));
    // Title 0 lost level 3 once another title was chosen.
    EXPECT_FALSE(states.HasLevel3(0, 0, 0)) << "a title is chosen";
    EXPECT_TRUE(states.Select(5, 1, 0, "Given name"));
    EXPECT_EQ(states.SelectedName(), "Given name");

    // Title 10 needs no SetLevel because its grades already count as levelled.
    EXPECT_TRUE(states.Select(10, 2, 77));
    EXPECT_TRUE(states.IsSelected(10, 0, 77)) << "title 10 is told apart by its value";
    EXPECT_FALSE(states.IsSelected(10, 2, 78));
    // HasLevel3 for title 10 compares the grade as well as the value, while IsSelected compares
    // only the value.
    EXPECT_TRUE(states.HasLevel3(10, 2, 77));
    EXPECT_FALSE(states.HasLevel3(10, 1, 77));
}

}  // namespace
