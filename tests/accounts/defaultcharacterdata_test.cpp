// Default character data: lookups by class and kind, the fallback path, format checks.
#include "accounts/chareditor/defaultcharacterdata.h"

#include <gtest/gtest.h>

#include "tests/support/gameinstallation.h"

namespace {

// Five formats in the order the loader expects: class defaults with a number, a label and seven
// integers, then item, skill and quest. The fifth kind, OTHER, is one the item, skill and quest
// getters do not answer for.
constexpr const char* kFormats =
    "#DEFINE CLASS <INTEGER> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
    "<INTEGER> <INTEGER> #ENDDEFINE\n"
    "#DEFINE ITEM <INTEGER> <ID> <INTEGER> #ENDDEFINE\n"
    "#DEFINE SKILL <INTEGER> <ID> #ENDDEFINE\n"
    "#DEFINE QUEST <INTEGER> <ID> #ENDDEFINE\n"
    "#DEFINE OTHER <INTEGER> <ID> <INTEGER> #ENDDEFINE\n";

// Seven records before #END. The two CLASS 1 lines test that the first in file order wins, class
// 2's negative values test signed reads, and index 3 is the OTHER record.
constexpr const char* kRecords =
    "CLASS 1 \"Fighter\" 10 11 12 13 14 15 16\n"
    "ITEM 1 5001 3\n"
    "SKILL 1 200\n"
    "OTHER 1 9 9\n"
    "QUEST 2 30\n"
    "CLASS 1 \"Second\" 20 21 22 23 24 25 26\n"
    "CLASS 2 \"Mage\" -1 -2 -3 -4 -5 -6 -7\n"
    "#END\n";

class DefaultCharacterDataTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        return m_dir.Write(name, text);
    }

    TempDir m_dir;
};

TEST_F(DefaultCharacterDataTest, FindsTheFirstClassDefaultsInFileOrder) {
    DefaultCharacterData data;
    ASSERT_TRUE(data.Load(Write("d.txt", std::string(kFormats) + kRecords)));

    ClassDefaults defaults;
    // Class 1 matches the Fighter line and not the later Second line, so the search stops at the
    // first match.
    ASSERT_TRUE(data.FindClassDefaults(&defaults, 1));
    EXPECT_EQ(defaults.classNumber, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(defaults.label), "Fighter");
    EXPECT_EQ(defaults.values[0], 10);
    EXPECT_EQ(defaults.values[6], 16);

    ASSERT_TRUE(data.FindClassDefaults(&defaults, 2));
    EXPECT_EQ(defaults.values[2], -3);
    EXPECT_FALSE(data.FindClassDefaults(&defaults, 3));
}

TEST_F(DefaultCharacterDataTest, EachGetterAnswersOnlyForItsKind) {
    DefaultCharacterData data;
    ASSERT_TRUE(data.Load(Write("d.txt", std::string(kFormats) + kRecords)));
    ASSERT_EQ(data.GetDataCount(), 7);

    int items = 0, skills = 0, quests = 0;
    // Filled with -9 so the checks below show that the getter wrote every field.
    DefaultItem item{-9, -9, -9};
    DefaultSkill skill;
    DefaultQuest quest;
    for (int i = 0; i < data.GetDataCount(); ++i) {
        // The getters return bool. Summed over all indexes, each kind counts only its own record.
        items += data.GetDefaultItem(&item, i);
        skills += data.GetDefaultSkill(&skill, i);
        quests += data.GetDefaultQuest(&quest, i);
    }
    EXPECT_EQ(items, 1);
    EXPECT_EQ(skills, 1);
    EXPECT_EQ(quests, 1);
    EXPECT_EQ(item.classNumber, 1);
    EXPECT_EQ(item.itemId, 5001);
    EXPECT_EQ(item.value, 3);
    EXPECT_EQ(skill.skillId, 200);
    EXPECT_EQ(quest.classNumber, 2);
    EXPECT_EQ(quest.questId, 30);

    // The fifth format's record and indexes past the end leave the view as it was.
    DefaultItem untouched{-9, -9, -9};
    // Index 3 is OTHER, 7 is one past the last record and -1 is negative; all three return false
    // without writing.
    EXPECT_FALSE(data.GetDefaultItem(&untouched, 3));
    EXPECT_FALSE(data.GetDefaultItem(&untouched, 7));
    EXPECT_FALSE(data.GetDefaultItem(&untouched, -1));
    EXPECT_EQ(untouched.itemId, -9);
}

TEST_F(DefaultCharacterDataTest, FallsBackToTheSecondPathOnlyWhenTheFirstFails) {
    const std::string good = std::string(kFormats) + kRecords;
    const std::string other = std::string(kFormats) + "CLASS 7 \"x\" 1 2 3 4 5 6 7\n#END\n";
    ClassDefaults defaults;

    DefaultCharacterData first;
    // The first file loads, so the second is not used: its class 7 is absent.
    ASSERT_TRUE(first.LoadFirstOf(Write("a.txt", good), Write("b.txt", other)));
    EXPECT_TRUE(first.FindClassDefaults(&defaults, 1));
    EXPECT_FALSE(first.FindClassDefaults(&defaults, 7));

    struct Case {
        const char* name;
        std::string firstPath;
    };
    // A missing first file and one that fails partway both fall back. The CLASS 1 line read before
    // the bad NOSUCH line is not kept, since class 1 is not found afterwards.
    const Case cases[] = {
        {"missing first file", m_dir.Path("absent.txt")},
        {"first file with a data error",
         Write("bad.txt", std::string(kFormats) + "CLASS 1 \"x\" 1 2 3 4 5 6 7\n"
                                                  "NOSUCH 1 2\n#END\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultCharacterData data;
        ASSERT_TRUE(data.LoadFirstOf(c.firstPath, Write("b.txt", other)));
        EXPECT_TRUE(data.FindClassDefaults(&defaults, 7));
        EXPECT_FALSE(data.FindClassDefaults(&defaults, 1));
    }

    DefaultCharacterData none;
    // With both files missing, the load fails and the object stays empty.
    EXPECT_FALSE(none.LoadFirstOf(m_dir.Path("x.txt"), m_dir.Path("y.txt")));
    EXPECT_EQ(none.GetDataCount(), 0);
    EXPECT_FALSE(none.FindClassDefaults(&defaults, 1));
}

TEST_F(DefaultCharacterDataTest, RejectsFormatsWhoseNumericFieldsAreNotIntegers) {
    const char* cases[] = {
        // A float where the class number is read.
        "#DEFINE CLASS <FLOAT> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<INTEGER> <INTEGER> #ENDDEFINE\n",
        // Class defaults one field short.
        "#DEFINE CLASS <INTEGER> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<INTEGER> #ENDDEFINE\n",
        // A text where an item's value is read.
        "#DEFINE CLASS <INTEGER> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
        "<INTEGER> <INTEGER> #ENDDEFINE\n#DEFINE ITEM <INTEGER> <ID> <STRING> #ENDDEFINE\n",
    };
    for (const char* formats : cases) {
        SCOPED_TRACE(formats);
        DefaultCharacterData data;
        // Each formats block is followed only by #END. The load fails on the format check itself,
        // leaves a message in FormatError and keeps no format at all.
        EXPECT_FALSE(data.Load(Write("f.txt", std::string(formats) + "#END\n")));
        EXPECT_FALSE(data.FormatError().empty());
        EXPECT_EQ(data.GetFormatCount(), 0);
    }

    // A fifth format may declare whatever it likes.
    DefaultCharacterData data;
    // An added FREE format with a float and a text still loads with no format error, unlike the
    // class and item formats above.
    EXPECT_TRUE(data.Load(Write(
        "ok.txt", std::string(kFormats) + "#DEFINE FREE <FLOAT> <STRING> #ENDDEFINE\n#END\n")));
    EXPECT_TRUE(data.FormatError().empty());
}

// Reads the installation's primary file and requires classes 1 to 4 each to have class defaults
// and at least one item, skill and quest.
TEST(DefaultCharacterDataSandbox, TheSandboxFileGivesEveryFirstClassItsStart) {
    GameInstallation installation;
    DefaultCharacterData data;
    ASSERT_TRUE(data.Load(installation.Path(DefaultCharacterData::kPrimaryPath)));
    for (std::int32_t classNumber : {1, 2, 3, 4}) {
        SCOPED_TRACE(classNumber);
        ClassDefaults defaults;
        EXPECT_TRUE(data.FindClassDefaults(&defaults, classNumber));
        int items = 0, skills = 0, quests = 0;
        DefaultItem item;
        DefaultSkill skill;
        DefaultQuest quest;
        for (int i = 0; i < data.GetDataCount(); ++i) {
            // A record counts only when its getter answers and its class matches the one under
            // test.
            items += data.GetDefaultItem(&item, i) && item.classNumber == classNumber;
            skills += data.GetDefaultSkill(&skill, i) && skill.classNumber == classNumber;
            quests += data.GetDefaultQuest(&quest, i) && quest.classNumber == classNumber;
        }
        EXPECT_GT(items, 0);
        EXPECT_GT(skills, 0);
        EXPECT_GT(quests, 0);
    }
}

}  // namespace
