// The twelve-step load of a character against the sandbox's first world, with a failure at
// each step.
#include "accounts/chareditor/loadedcharacter.h"

#include <gtest/gtest.h>

#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/support/gameinstallation.h"

namespace {

class LoadedCharacter : public ::testing::Test {
protected:
    void SetUp() override {
        // The global message view is switched to lines so each load's output can be read back;
        // TearDown restores it.
        g_pMsgView = &lines;
        ASSERT_TRUE(msg.Load(installation.Path("Data/Text_Msg_Eng.txt")));
    }
    void TearDown() override { g_pMsgView = previous; }

    GameInstallation installation;
    GameDbTest::WorldDB db;
    CTextTable msg;
    MsgLineStore lines;
    // Captured when the fixture is constructed, before SetUp replaces the global, so TearDown can
    // put it back.
    MsgList* previous = g_pMsgView;
    int opens = 0;
    int failAt = 0;
    CLoadedCharacter::Database Opening() {
        // Counts every open and returns no database on the failAt-th one; failAt 0 never fails,
        // because the count is at least 1 after the increment.
        return [this](kit::World) { return ++opens != failAt ? &db : nullptr; };
    }
    static constexpr kit::World kFirst{0};
    CLoadedCharacter loaded{msg, lines, Opening(), [] { return std::size_t{10}; }};
};

TEST_F(LoadedCharacter, StopsAtTheFirstFailingStepWithItsLine) {
    // Indexed by step number, so each step's expected failure line sits at that step's index.
    const std::string failureLines[] = {"",
                                        msg.GetText(210),
                                        msg.GetText(240),
                                        msg.GetText(220),
                                        msg.GetText(250),
                                        msg.GetText(260),
                                        msg.GetText(270),
                                        msg.GetText(290),
                                        msg.GetText(291),
                                        "FAIL - Load Character Misc Information.",
                                        "FAIL - Load Character Charged Buff.",
                                        "FAIL - Load Character Holy Promise.",
                                        "FAIL - Load Character Wedding."};
    for (int step = CLoadedCharacter::kBase; step <= CLoadedCharacter::kWedding; ++step) {
        SCOPED_TRACE(step);
        // A fresh object per step keeps data from an earlier run out of the checks; opens is reset
        // after its construction so the first open is counted as 1.
        CLoadedCharacter fresh(msg, lines, Opening(), [] { return std::size_t{10}; });
        opens = 0;
        failAt = step;
        // Failing the open numbered step makes Load return that step, so each step's database open
        // is counted as the step of the same number.
        EXPECT_EQ(fresh.Load(kFirst, 1001), step);
        EXPECT_TRUE(fresh.world.IsNone()) << "a failed load stands for no world";
        EXPECT_EQ(lines.Lines().back(), failureLines[step]);
        // Only a failure after the base step leaves character 1001 in base.
        EXPECT_EQ(fresh.base.charNo, step > CLoadedCharacter::kBase ? 1001u : 0u)
            << "the steps before the failure keep what they loaded";
        EXPECT_EQ(fresh.wedding.partnerCharNo, WeddingData::kNone);
    }
}

TEST_F(LoadedCharacter, ReadsEveryStepOfAFullyPopulatedCharacter) {
    ASSERT_EQ(loaded.Load(kFirst, 1001), CLoadedCharacter::kAllLoaded);
    EXPECT_EQ(loaded.world, kFirst);
    EXPECT_EQ(loaded.base.level, 65);
    EXPECT_EQ(loaded.base.shape[1], 3);
    EXPECT_EQ(loaded.base.guildMember.guildNo, 1u);
    EXPECT_EQ(loaded.items.count, 33);
    EXPECT_EQ(loaded.items.rows.front().nStorageType, 8) << "equipped items come first";
    EXPECT_EQ(loaded.skills.count, 5);
    EXPECT_EQ(loaded.states.count, 3);
    EXPECT_EQ(loaded.quests.count, 3);
    EXPECT_NE(loaded.titles.count + loaded.titles.counters[0], 0u);
    EXPECT_EQ(loaded.friends.rows.size(), 3u);
    EXPECT_EQ(loaded.holyPromise.members.size(), 2u);
    EXPECT_EQ(loaded.misc.charId, "Aldric");
    EXPECT_EQ(loaded.wedding.partnerId, "Brenna");
    EXPECT_EQ(lines.Lines().back(), msg.GetText(103));

    // Character 1007 has no items, skills, friends, guild or wedding, and the reload clears what
    // 1001 left behind.
    ASSERT_EQ(loaded.Load(kFirst, 1007), CLoadedCharacter::kAllLoaded);
    EXPECT_EQ(loaded.items.count, 0);
    EXPECT_TRUE(loaded.items.rows.empty());
    EXPECT_EQ(loaded.skills.count, 0);
    EXPECT_EQ(loaded.friends.count, 0);
    EXPECT_EQ(loaded.base.guildMember.guildNo, 0u);
    EXPECT_EQ(loaded.wedding.partnerId, "NO CHAR") << "never married";

    // An unknown character fails at the base step, but base still holds 1007 from the previous
    // load, while world is set to none.
    EXPECT_EQ(loaded.Load(kFirst, 999999999), CLoadedCharacter::kBase);
    EXPECT_EQ(loaded.base.charNo, 1007u);
    EXPECT_TRUE(loaded.world.IsNone());
    EXPECT_FALSE(loaded.ReloadSkills()) << "nothing is loaded to read again";
}

}  // namespace
