// The character editor's quest page in the console: the quest list, the details of the chosen
// row also after a sort, and deleting exactly the chosen quest.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditorquest.h"
#include "foundation/formattext.h"
#include "platform/ui/comboctrl.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Quest = CFormCharEditorQuest;

class CharQuestPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Quest& QuestPage() { return form->Sheet().quest; }
    ui::ReportList& QuestList() { return QuestPage().List(Quest::IDC_LIST); }
    std::vector<std::vector<std::string>> Rows() { return ui::TestDriver::Rows(QuestList()); }
    std::string Text(int id) { return QuestPage().GetItemText(id); }
    // The hex of a quest's data: times, repeat count, step, first counter, flags, limit.
    static std::string QuestData(std::int64_t start, std::int64_t end, std::int32_t repeat,
                                 int step, int counter, int flags, int limit) {
        // Each value is written low byte first, as two hex digits per byte, over the byte count
        // given. For example, a limit of 60 over 2 bytes gives "3C00". The fields add up to
        // 8+8+4+1+5+1+2 = 29 bytes, which is 58 hex digits.
        std::string hex;
        const auto put = [&](std::uint64_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                hex += FormatText("%02X", static_cast<unsigned>((value >> (8 * i)) & 0xFF));
        };
        put(static_cast<std::uint64_t>(start), 8);
        put(static_cast<std::uint64_t>(end), 8);
        put(static_cast<std::uint32_t>(repeat), 4);
        put(static_cast<std::uint64_t>(step), 1);
        put(static_cast<std::uint64_t>(counter), 5);
        put(static_cast<std::uint64_t>(flags), 1);
        put(static_cast<std::uint64_t>(limit), 2);
        return hex;
    }
    // A character of the test's own with quests 1 (step 2, limit 60), 2 (flags 3) and 3
    // (limit 30, end location reached).
    std::uint32_t NewCharacterWithQuests() {
        // The three quests have states 6, 2 and 4. Quest 3 has flags 1 and limit 30, and quest 2
        // has flags 3 and limit 0, which the detail checks below rely on.
        const std::uint32_t no = GameDbTest::NewCharacter(world, "qu");
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tQuest (nCharNo, nQuestID, nState, bData) VALUES (%u, 1, 6, UNHEX('%s')), "
            "(%u, 2, 2, UNHEX('%s')), (%u, 3, 4, UNHEX('%s'))",
            no, QuestData(1267437600, 1267441200, 0, 2, 3, 0, 60).c_str(), no,
            QuestData(1259661600, 1259667000, 0, 5, 10, 3, 0).c_str(), no,
            QuestData(1266134400, 1266136800, 3, 1, 0, 1, 30).c_str()));
        return no;
    }
    std::int64_t QuestsOf(std::uint32_t no) {
        return Query("SELECT COUNT(*) FROM tQuest WHERE nCharNo = " + std::to_string(no));
    }
};

TEST_F(CharQuestPage, ShowsTheChosenRowsQuestAlsoAfterASort) {
    const std::uint32_t no = NewCharacterWithQuests();
    LoadCharNo(no);
    auto rows = Rows();
    // The rows are still in load order here, so row 0 is quest 1 with state 6.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][1], "1");
    EXPECT_EQ(rows[0][3], "6 - Progressive");
    EXPECT_EQ(rows[2][6], "3");

    // Descending by quest number: the first row is quest 3.
    QuestList().ClickColumn(1);
    // The second click on the same column turns the first click's order around.
    QuestList().ClickColumn(1);
    // After the sort, row 0 holds quest 3, while at load position 0 sits quest 1. The details must
    // therefore come from the row's own quest, not from its load index.
    QuestList().ClickCell(0, 1);
    rows = Rows();
    EXPECT_EQ(Text(Quest::IDC_QUEST_ID), "3");
    // Index 4 of the state combo matches quest 3's stored state of 4.
    EXPECT_EQ(QuestPage().Combo(Quest::IDC_STATE).GetCurSel(), 4);
    EXPECT_EQ(Text(Quest::IDC_START), rows[0][4]);
    EXPECT_EQ(Text(Quest::IDC_END), rows[0][5]);
    EXPECT_EQ(Text(Quest::IDC_TIME_LIMIT), "30");
    // Quest 3, with flags 1, shows end location Yes and end scenario No. Quest 2, with flags 3,
    // shows end scenario Yes below.
    EXPECT_EQ(Text(Quest::IDC_END_LOCATION), "Yes");
    EXPECT_EQ(Text(Quest::IDC_END_SCENARIO), "No");

    // In descending order, row 1 is quest 2.
    QuestList().ClickCell(1, 2);
    EXPECT_EQ(Text(Quest::IDC_QUEST_ID), "2");
    EXPECT_EQ(Text(Quest::IDC_END_SCENARIO), "Yes");
    EXPECT_EQ(Text(Quest::IDC_TIME_LIMIT), "0");

    // A reload forgets the row and clears the details whole.
    LoadCharNo(no);
    for (int id : {Quest::IDC_NAME, Quest::IDC_QUEST_ID, Quest::IDC_START, Quest::IDC_TIME_LIMIT})
        EXPECT_EQ(Text(id), "") << id;
    // A current selection of -1 means the state combo has no chosen entry after the reload.
    EXPECT_EQ(QuestPage().Combo(Quest::IDC_STATE).GetCurSel(), -1);
}

TEST_F(CharQuestPage, DeletesOnlyTheChosenQuestWithARecord) {
    const std::uint32_t no = NewCharacterWithQuests();
    LoadCharNo(no);
    // Nothing is chosen after the load, so the delete goes out for quest id 0 and all three rows
    // stay.
    QuestPage().Item(Quest::IDC_DELETE).Click();
    EXPECT_EQ(QuestsOf(no), 3) << "no row chosen";
    EXPECT_EQ(Lines().back(), "FAIL - Delete Qest Data Error !!! - Quest id 0")
        << "the delete goes out for quest id 0, which the character does not have";

    QuestList().ClickColumn(1);
    QuestList().ClickColumn(1);
    QuestList().ClickCell(1, 1);
    // The title is read before the delete, because the reload that follows removes the row it was
    // read from.
    const std::string title = QuestList().GetItemText(1, 2);
    QuestPage().Item(Quest::IDC_DELETE).Click();
    EXPECT_TRUE(Shows("SUCCESS - Delete Qest Data !!! - Quest id 2"));
    EXPECT_EQ(
        Query("SELECT COUNT(*) FROM tQuest WHERE nQuestID = 2 AND nCharNo = " + std::to_string(no)),
        0);
    EXPECT_EQ(QuestsOf(no), 2);
    EXPECT_EQ(Rows().size(), 2u) << "reloaded";
    // Exactly one record is expected for this character: of the delete type, and naming the title
    // together with quest number 2.
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {Quest::kDeleteType, "Delete Quest '" + title + "(2)'"}}));

    QuestPage().Item(Quest::IDC_DELETE).Click();
    EXPECT_EQ(QuestsOf(no), 2) << "the reload forgot the row";
    EXPECT_EQ(Lines().back(), "FAIL - Delete Qest Data Error !!! - Quest id 0");
}

TEST_F(CharQuestPage, WritesNothingAfterAFailedLoadAndFollowsTheOperatorsLevel) {
    const std::uint32_t no = NewCharacterWithQuests();
    LoadCharNo(no);
    // A row is chosen and then a failed load follows. The list must empty, and the earlier choice
    // must not let the delete reach any of the three quests.
    QuestList().ClickCell(0, 1);
    LoadCharNo(no + 100000);
    EXPECT_TRUE(Rows().empty());
    QuestPage().Item(Quest::IDC_DELETE).Click();
    EXPECT_EQ(QuestsOf(no), 3);

    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(QuestPage().Item(Quest::IDC_DELETE).IsEnabled(),
                  level != OperatorLevel::kObserver);
    }
    // The loop above leaves the observer level applied, and modify and insert are disabled at that
    // level.
    EXPECT_FALSE(QuestPage().Item(Quest::IDC_MODIFY).IsEnabled());
    EXPECT_FALSE(QuestPage().Item(Quest::IDC_INSERT).IsEnabled());
}

}  // namespace
