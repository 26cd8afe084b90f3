// The server status form itself: its script lists and reload, the rows of a script whose server
// records do not come first, and the rights of each operator level for buttons and keys.
#include <gtest/gtest.h>

#include "platform/ui/comboctrl.h"
#include "tests/shell/serverstatusfixture.h"

namespace {

using C = CFormServerStatus;
using ServerStatusForm = ServerStatusFixture;

std::vector<std::string> Column0(const ui::ReportList& list) {
    std::vector<std::string> names;
    for (const auto& row : ui::TestDriver::Rows(list)) names.push_back(row[0]);
    return names;
}

TEST_F(ServerStatusForm, ListsTheServerRecordsWhereverTheyStandInTheScript) {
    const std::vector<std::string> names = {"WorldManager1", "Login", "Zone1-0", "WorldManager2",
                                            "Spare"};
    EXPECT_EQ(Column0(List()), names);
    // The world record comes first, so every row shows the record after its own index.
    for (int row = 0; row < 5; ++row) EXPECT_EQ(form->RecordOfRow(row), row + 1);
    EXPECT_EQ(form->RecordOfRow(5), -1);
    EXPECT_EQ(List().GetColumnName(2), "Connection Status");
    EXPECT_EQ(List().GetColumnWidth(0), 180);

    ui::ComboCtrl& scripts = form->Combo(C::IDC_SCRIPT_LIST);
    ASSERT_EQ(scripts.GetCount(), 2);
    EXPECT_EQ(scripts.GetLBText(1), "Data\\ServerInfo\\Missing");
    EXPECT_EQ(form->Combo(C::IDC_UPLOAD_LIST).GetLBText(0), "Data\\Updator\\Zone.txt");
    EXPECT_TRUE(HasMessage("Server info loaded - Data\\ServerInfo\\Status"));
}

TEST_F(ServerStatusForm, AScriptThatCannotBeReadKeepsTheRows) {
    const int beeps = driver.Beeps();
    form->Combo(C::IDC_SCRIPT_LIST).Choose(1);
    EXPECT_TRUE(HasMessage("ERROR - Script Read Fail !!!>"));
    EXPECT_EQ(driver.Beeps(), beeps + 1);
    EXPECT_EQ(List().GetItemCount(), 5);
    form->Combo(C::IDC_SCRIPT_LIST).Choose(0);
    Click(C::IDC_RELOAD);
    EXPECT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(Cell(0, 0), "WorldManager1");
}

TEST_F(ServerStatusForm, RightsFollowTheOperatorLevel) {
    struct Case {
        std::uint8_t level;
        bool single;  // start, stop, check all, brief, set user limit
        bool all;     // start all, stop all and the hidden buttons
        bool upload;  // upload controls shown
    };
    const Case cases[] = {{0, true, true, true}, {2, true, false, false}, {4, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.level});
        form->ApplyOperatorLevel(c.level);
        for (int id : {C::IDC_CHECK_ALL, C::IDC_START, C::IDC_STOP, C::IDC_CONNECT_INFO,
                       C::IDC_SET_USER_LIMIT})
            EXPECT_EQ(form->Item(id).IsEnabled(), c.single) << id;
        for (int id : {C::IDC_START_ALL, C::IDC_STOP_ALL, C::IDC_ALL_CONNECT, C::IDC_UPDATE_ALL,
                       C::IDC_AUTO_UPDATE})
            EXPECT_EQ(form->Item(id).IsEnabled(), c.all) << id;
        for (int id : {C::IDC_UPLOAD, C::IDC_UPLOAD_LIST, C::IDC_UPLOAD_BROWSE})
            EXPECT_EQ(form->Item(id).IsShown(), c.upload) << id;
        EXPECT_TRUE(form->Item(C::IDC_CHECK).IsEnabled());
        EXPECT_TRUE(form->Item(C::IDC_GET_USER_LIMIT).IsEnabled());
    }
}

TEST_F(ServerStatusForm, AnObserversKeysStartAndStopNothing) {
    form->ApplyOperatorLevel(4);
    Select({kLogin});
    for (ui::Key key : {ui::Key::S, ui::Key::T}) List().PressKey(key);
    EXPECT_EQ(Cell(kLogin, 1), "");
    for (const std::string& line : Messages())
        EXPECT_EQ(line.find("Net Account"), std::string::npos) << line;
}

}  // namespace
