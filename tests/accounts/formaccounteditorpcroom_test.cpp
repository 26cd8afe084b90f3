// The PC room page: the list of a world's PC rooms and the grades set on chosen rooms.
#include "tests/accounts/accounteditorfixture.h"

namespace {

using Room = CFormAccountEditorPCRoom;

// Makes the PC room page the active page of the sheet before each test and keeps a pointer to it.
class AccountPCRoomPage : public AccountEditorFixture {
protected:
    void SetUp() override {
        AccountEditorFixture::SetUp();
        room = &form->Sheet().pcRoom;
        form->Sheet().SetActivePage(*room);
    }
    ui::ReportList& List() const { return room->List(Room::IDC_LIST); }
    // Choose clears the selection first, so exactly one row is selected unless the test then adds
    // more with SetItemSelected.
    void Choose(int row) {
        List().ClearSelection();
        List().SetItemSelected(row, true);
    }
    // Gives one grade digit per room, in room number order; "122" means room 1 has grade 1 and
    // rooms 2 and 3 have grade 2.
    std::string Grades(AccountDatabaseCopy& db) {
        return db.Text("SELECT GROUP_CONCAT(nGrade ORDER BY nPcbangNo SEPARATOR '') FROM tPcbang");
    }

    CFormAccountEditorPCRoom* room = nullptr;
};

// Get list fills every column of each room. It writes one record whose target number is 0 and
// whose target text is the world the list was read from.
TEST_F(AccountPCRoomPage, GetListShowsEveryColumnAndIsRecorded) {
    room->Item(Room::IDC_GET_LIST).Click();
    const auto rows = ui::TestDriver::Rows(List());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "1", "1001", "Star PC", "123-45-67890",
                                                 "02-555-0001", "02-555-0002", "Choi",
                                                 "010-5555-0001", "SeoulJung-gu Chungmu-ro122F",
                                                 "guard", "40", "2009-06-01 00:00:00", "Seoul"}));
    EXPECT_EQ(LastLine(), "3 game rooms data.");
    const auto records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (ActionRecord{Room::kListType, 0, "Aurelia",
                                        "PCRoom Get list - 3 game rooms data."}));
}

TEST_F(AccountPCRoomPage, GradesGoToTheChosenRoomsOfTheListsWorld) {
    room->Item(Room::IDC_GET_LIST).Click();
    const auto lines = Lines().size();
    room->Item(Room::IDC_CONFIRM).Click();
    EXPECT_EQ(Lines().size(), lines) << "nothing chosen, nothing done";

    // Two clicks on the name column sort it descending. Row 2 is then Moon PC, room 2, and the
    // grade follows that room's number, not its row.
    List().ClickColumn(3);
    List().ClickColumn(3);
    EXPECT_EQ(List().GetItemText(0, 3), "Sun PC") << "sorted by name, descending";
    Choose(2);
    // Choosing the second world after the list is read does not redirect the grade. The change
    // goes to the world of the list, so the second copy keeps "102".
    ChooseWorld(kSecondWorld);
    room->Item(Room::IDC_PREMIUM_CONFIRM).Click();
    EXPECT_EQ(Grades(first), "122");
    EXPECT_EQ(Grades(second), "102") << "the world chosen after the list is not touched";
    EXPECT_TRUE(Shows("PCRoom Moon PC(No=2) Set to premium confirmed(grade=2)"));
    // After a grade change the list is read again. It comes back in number order with the sort
    // dropped, and the re-read adds a Get list record.
    EXPECT_EQ(List().GetItemText(1, 1), "2") << "the list is read again, by number";

    // With the procedure dropped, each selected room fails on its own line while the loop moves on
    // to the next room. The failed rooms write no record, but the list re-read after them still
    // writes one.
    first.Run("DROP PROCEDURE usp_Pcbang_setConfirm");
    Choose(0);
    List().SetItemSelected(1, true);
    room->Item(Room::IDC_DISCONFIRM).Click();
    EXPECT_TRUE(Shows("FAILED - PC room #1 set grade to 0."));
    EXPECT_TRUE(Shows("FAILED - PC room #2 set grade to 0.")) << "a failure goes on";

    std::vector<std::string> texts;
    for (const auto& record : Records()) texts.push_back(record.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"PCRoom Get list - 3 game rooms data.",
                                        "PCRoom Moon PC(No=2) Set to premium confirmed(grade=2)",
                                        "PCRoom Get list - 3 game rooms data.",
                                        "PCRoom Get list - 3 game rooms data."}));
}

}  // namespace
