// The experience and drop event form on the whole frame with the generated installation.
#include "shell/tools/formexpdropevent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data/gamedatatables.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/reportlist.h"
#include "tests/shell/shellfixture.h"
#include "tests/support/gameinstallation.h"

namespace {

using C = CFormExpDropEvent;
using Rows = std::vector<std::vector<std::string>>;

// Loads the Torvane server info and the game messages before ShellFixture::SetUp runs, and only
// then fetches the form by its tool key; a missing form ends the test at once.
class ExpDropEvent : public ShellFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(theApp.m_ServerInfo.Load("Data\\ServerInfo\\Torvane"));
        LoadGameData(theApp.m_Messages);
        ShellFixture::SetUp();
        form = ToolFormOf<CFormExpDropEvent>(ToolKey::kExpDropEvent);
        ASSERT_NE(form, nullptr);
    }

    // Collects the check state of every row of the given list in row order; an empty list gives an
    // empty vector, so comparing against a vector also checks the row count.
    std::vector<bool> Checks(int listId) const {
        std::vector<bool> checks;
        const ui::ReportList& list = form->List(listId);
        for (int row = 0; row < list.GetItemCount(); ++row) checks.push_back(list.GetItemCheck(row));
        return checks;
    }

    // Declared before in because members are built in declaration order and in needs the
    // installation's directory; while in lives, relative paths such as the server info script
    // resolve inside the installation.
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    C* form = nullptr;
};

// Everything here is the form's state right after it opens, before any click.
TEST_F(ExpDropEvent, OffersTheWorldsAndFieldsOfTheInstallation) {
    EXPECT_EQ(ui::TestDriver::Rows(form->List(C::IDC_WORLD_LIST)), (Rows{{"Aurelia"}, {"Brisa"}}));
    // The second column is "Y" only for Dun01, the one row the KQ check buttons act on.
    EXPECT_EQ(ui::TestDriver::Rows(form->List(C::IDC_FIELD_LIST)),
              (Rows{{"Rou", "N", "Roumen"},
                    {"Eld", "N", "Elderine"},
                    {"Urg", "N", "Uruga"},
                    {"Wind", "N", "Windy Hill"},
                    {"Dun01", "Y", "Forgotten Crypt"}}));
    // Every field starts unchecked, and the size of five also pins the row count.
    EXPECT_EQ(Checks(C::IDC_FIELD_LIST), std::vector<bool>(5, false));
    const ui::ReportList& events = form->List(C::IDC_EVENT_LIST);
    EXPECT_EQ(events.GetColumnCount(), 10);
    EXPECT_EQ(events.GetColumnName(6), "Lv~");
    EXPECT_EQ(events.GetItemCount(), 0);
    // The level range starts at 1 to 999 with both inputs disabled, matching All Level being
    // checked, while All Date starts unchecked.
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_LOW), "1");
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_HIGH), "999");
    EXPECT_FALSE(form->Item(C::IDC_LEVEL_LOW).IsEnabled());
    EXPECT_FALSE(form->Item(C::IDC_LEVEL_HIGH).IsEnabled());
    EXPECT_EQ(form->Item(C::IDC_ALL_LEVEL).GetCheck(), 1);
    EXPECT_EQ(form->Item(C::IDC_ALL_DATE).GetCheck(), 0);
    EXPECT_EQ(form->GetItemText(C::IDC_EXP_RATE), "100");
    EXPECT_EQ(form->GetItemText(C::IDC_DROP_RATE), "100");
    // Filters 2 and 4 each hold exactly one entry, and filter 1 holds none.
    for (int id : {C::IDC_FILTER_2, C::IDC_FILTER_4}) {
        ASSERT_EQ(form->Combo(id).GetCount(), 1);
        EXPECT_EQ(form->Combo(id).GetLBText(0), "없음");
    }
    EXPECT_EQ(form->Combo(C::IDC_FILTER_1).GetCount(), 0);
}

// Each step clicks one button, then checks that button's new text and the checks of both lists;
// the world button never touches the fields and the field buttons never touch the worlds.
TEST_F(ExpDropEvent, CheckButtonsToggleTheirRows) {
    struct Step {
        int button;
        const char* text;  // the button's text afterwards
        std::vector<bool> worlds;
        std::vector<bool> fields;
    };
    const std::vector<bool> none(5, false);
    const std::vector<bool> all(5, true);
    // Only the fifth row, Dun01, the single field marked "Y".
    const std::vector<bool> kqOnly = {false, false, false, false, true};
    const std::vector<bool> allButKq = {true, true, true, true, false};
    // Trace: KQ Check with nothing checked marks Dun01 alone; Check Fields then marks all five; KQ
    // Uncheck clears Dun01 and leaves the other four; the last Uncheck clears everything, and each
    // button's text flips between its two forms.
    const std::vector<Step> steps = {
        {C::IDC_CHECK_WORLDS, "Uncheck", {true, true}, none},
        {C::IDC_CHECK_WORLDS, "Check", {false, false}, none},
        {C::IDC_CHECK_KQ_FIELDS, "KQ Uncheck", {false, false}, kqOnly},
        {C::IDC_CHECK_FIELDS, "Uncheck", {false, false}, all},
        {C::IDC_CHECK_KQ_FIELDS, "KQ Check", {false, false}, allButKq},
        {C::IDC_CHECK_FIELDS, "Check", {false, false}, none},
    };
    // Numbers the steps from 1 in SCOPED_TRACE so a failure names its step.
    int number = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++number);
        form->Item(s.button).Click();
        EXPECT_EQ(form->GetItemText(s.button), s.text);
        EXPECT_EQ(Checks(C::IDC_WORLD_LIST), s.worlds);
        EXPECT_EQ(Checks(C::IDC_FIELD_LIST), s.fields);
    }
}

// Unchecking All Level enables both inputs but keeps 1 and 999; checking it again throws away
// edited values such as 20 and 60 and locks the inputs once more.
TEST_F(ExpDropEvent, AllLevelAndAllDateLockTheirInputs) {
    form->Item(C::IDC_ALL_LEVEL).Click();
    EXPECT_TRUE(form->Item(C::IDC_LEVEL_LOW).IsEnabled());
    EXPECT_TRUE(form->Item(C::IDC_LEVEL_HIGH).IsEnabled());
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_LOW), "1");
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_HIGH), "999");
    form->SetItemText(C::IDC_LEVEL_LOW, "20");
    form->SetItemText(C::IDC_LEVEL_HIGH, "60");
    form->Item(C::IDC_ALL_LEVEL).Click();
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_LOW), "1");
    EXPECT_EQ(form->GetItemText(C::IDC_LEVEL_HIGH), "999");
    EXPECT_FALSE(form->Item(C::IDC_LEVEL_LOW).IsEnabled());

    // All Date starts unchecked, so the first click locks both search dates and the second unlocks
    // them.
    form->Item(C::IDC_ALL_DATE).Click();
    EXPECT_FALSE(form->Item(C::IDC_SEARCH_START).IsEnabled());
    EXPECT_FALSE(form->Item(C::IDC_SEARCH_END).IsEnabled());
    form->Item(C::IDC_ALL_DATE).Click();
    EXPECT_TRUE(form->Item(C::IDC_SEARCH_START).IsEnabled());
    EXPECT_TRUE(form->Item(C::IDC_SEARCH_END).IsEnabled());
}

// Checking the worlds first gives the form a state other than its opening one, so an action that
// reset the lists would show in the snapshot.
TEST_F(ExpDropEvent, ApplySearchDeleteAndSaveKeepEverythingAsItWas) {
    form->Item(C::IDC_CHECK_WORLDS).Click();
    // The snapshot holds the rows of the three lists plus one row of exp rate, drop rate and low
    // level texts; check states are compared separately through Checks.
    const auto snapshot = [&] {
        return std::vector<Rows>{ui::TestDriver::Rows(form->List(C::IDC_WORLD_LIST)),
                                 ui::TestDriver::Rows(form->List(C::IDC_FIELD_LIST)),
                                 ui::TestDriver::Rows(form->List(C::IDC_EVENT_LIST)),
                                 {{form->GetItemText(C::IDC_EXP_RATE),
                                   form->GetItemText(C::IDC_DROP_RATE),
                                   form->GetItemText(C::IDC_LEVEL_LOW)}}};
    };
    const std::vector<Rows> before = snapshot();
    const std::vector<bool> checked = Checks(C::IDC_WORLD_LIST);
    ui::FileDialogSpec asked;
    // Answers every file dialog with a path inside the installation and keeps only the last
    // request seen.
    driver.AnswerFileDialog([&](const ui::FileDialogSpec& spec) -> std::optional<std::string> {
        asked = spec;
        return installation.Path("events.xls");
    });
    for (int id : {C::IDC_APPLY, C::IDC_SEARCH, C::IDC_DELETE, C::IDC_SAVE}) {
        SCOPED_TRACE(id);
        form->Item(id).Click();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Checks(C::IDC_WORLD_LIST), checked);
    }
    // The request is an open dialog for ExpDropEventList.xls with the xls extension and filter,
    // and although a path was answered, no file appears there.
    EXPECT_EQ(asked.fileName, "ExpDropEventList.xls");
    EXPECT_EQ(asked.defaultExtension, "xls");
    EXPECT_EQ(asked.filter, "Excel Files (*.xls)|*.xls||");
    EXPECT_TRUE(asked.open);
    EXPECT_FALSE(std::filesystem::exists(installation.Path("events.xls")));
}

}  // namespace
