// The character editor's friend page in the console: the friend list, showing a friend, and
// deleting exactly the friendship of the row the operator chose.
#include <gtest/gtest.h>

#include "accounts/chareditor/formchareditorfriend.h"
#include "tests/accounts/chareditorfixture.h"

namespace {

using Friend = CFormCharEditorFriend;

class CharFriendPage : public CharEditorFixture {
protected:
    void SetUp() override {
        CharEditorFixture::SetUp();
        form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    Friend& FriendPage() { return form->Sheet().friends; }
    ui::ReportList& FriendList() { return FriendPage().List(Friend::IDC_LIST); }
    // A snapshot of every row's cell texts; it is taken again on each call.
    std::vector<std::vector<std::string>> Rows() { return ui::TestDriver::Rows(FriendList()); }
    void ClickButton(int id) { FriendPage().Item(id).Click(); }
    // A character of the test's own, friend of Brenna, Corvin and Hilde.
    std::uint32_t NewCharacterWithFriends() {
        const std::uint32_t no = GameDbTest::NewCharacter(world, "fr");
        EXPECT_TRUE(
            world.Execute("INSERT INTO tFriend (nCharNo, nFriendNo, nFlag, dDate) VALUES "
                          "(%u, 1002, 0, NOW()), (%u, 1003, 0, NOW()), (%u, 1008, 0, NOW())",
                          no, no, no));
        return no;
    }
    // Returns which of the three friends are still listed for the character, so its size is the
    // number left.
    std::vector<std::int64_t> FriendsOf(std::uint32_t no) {
        std::vector<std::int64_t> friends;
        for (std::uint32_t other : {1002u, 1003u, 1008u})
            if (Query("SELECT COUNT(*) FROM tFriend WHERE nCharNo = " + std::to_string(no) +
                      " AND nFriendNo = " + std::to_string(other)) == 1)
                friends.push_back(other);
        return friends;
    }
};

TEST_F(CharFriendPage, ListsTheFriendsAndShowsTheChosenOneInTheEditor) {
    LoadCharNo(1001);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The first column is padded with a leading space.
    EXPECT_EQ(rows[0][0], " 1");
    EXPECT_EQ(rows[0][1], "Brenna");
    for (const auto& row : rows) EXPECT_EQ(row[6], "0");

    // With no row chosen, View opens the first row's friend, and that friend becomes the loaded
    // character.
    ClickButton(Friend::IDC_VIEW);
    EXPECT_EQ(form->m_charNo, 1002u) << "without a click, the first row";
    // The load is repeated because View replaced the loaded character.
    LoadCharNo(1001);
    // Double-clicking row 1 opens that row's friend.
    FriendList().DoubleClickCell(1, 1);
    EXPECT_EQ(form->m_charNo, 1003u);
    EXPECT_EQ(form->m_charId, "Corvin");
}

TEST_F(CharFriendPage, DeletesOnlyTheChosenRowsFriendshipAndForgetsTheRow) {
    const std::uint32_t no = NewCharacterWithFriends();
    LoadCharNo(no);
    // Sorted by level, the chosen row names its own friend.
    FriendList().ClickColumn(3);
    FriendList().ClickColumn(3);
    FriendList().ClickCell(0, 1);
    const std::string chosen = FriendList().GetItemText(0, 1);
    ClickButton(Friend::IDC_DELETE);
    // Message 123 is the last line shown after a successful delete.
    EXPECT_EQ(Lines().back(), Msg(123));
    ASSERT_EQ(Rows().size(), 2u) << "reloaded";
    for (const auto& row : Rows()) EXPECT_NE(row[1], chosen);
    // The delete leaves exactly one action record, which names the deleted friend.
    EXPECT_EQ(Records(no), (std::vector<std::pair<int, std::string>>{
                               {Friend::kDeleteType, "Delete Friend '" + chosen + "'"}}));

    // The reload chose the first row again.
    const std::string first = FriendList().GetItemText(0, 1);
    // With no new click, the delete uses the first row of the reloaded list.
    ClickButton(Friend::IDC_DELETE);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_NE(Rows()[0][1], first);
    EXPECT_EQ(FriendsOf(no).size(), 1u);
}

TEST_F(CharFriendPage, WritesNothingAfterAFailedLoadAndFollowsTheOperatorsLevel) {
    const std::uint32_t no = NewCharacterWithFriends();
    LoadCharNo(no);
    FriendList().ClickCell(0, 1);
    // A failed load empties the list and forgets the chosen row.
    LoadCharNo(no + 100000);
    EXPECT_TRUE(Rows().empty());
    ClickButton(Friend::IDC_DELETE);
    // Message 273 reports that there is nothing to delete, and the database keeps all three
    // friendships.
    EXPECT_EQ(Lines().back(), Msg(273));
    EXPECT_EQ(FriendsOf(no).size(), 3u);

    for (std::uint8_t level : {OperatorLevel::kOperator, OperatorLevel::kObserver}) {
        form->ApplyOperatorLevel(level);
        EXPECT_EQ(FriendPage().Item(Friend::IDC_DELETE).IsEnabled(),
                  level != OperatorLevel::kObserver);
    }
}

}  // namespace
