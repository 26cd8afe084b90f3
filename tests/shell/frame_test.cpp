// Start-up, the frame's panes and menu, and the tool tree's switching and gate.
#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/messagebox.h"
#include "shell/tools/formmain.h"
#include "tests/shell/shellfixture.h"

namespace {

using Frame = ShellFixture;

// Start-up leaves a fixed state: the globals point at the frame and its message view, the logon
// form holds the pane with the tree root selected, log-out is disabled, and clearing messages is
// enabled.
TEST_F(Frame, StartsWithTheLogonFormOnViewAndEveryFormCreatedHidden) {
    EXPECT_EQ(frame->Frame().GetWindowText(), "Torvane Korvix");
    EXPECT_EQ(g_pMainFrame, frame);
    EXPECT_EQ(g_pMsgView, &frame->MsgView());
    auto* logon = ToolFormOf<CFormMain>(ToolKey::kLogon);
    ASSERT_NE(logon, nullptr);
    EXPECT_EQ(OnView(), logon);
    EXPECT_EQ(logon->ChildId(), CLeftView::kPaneChildId);
    EXPECT_EQ(frame->LeftView().Tree().GetSelectedItem(), frame->LeftView().Root());
    int shown = 0;
    // Keys 1 to 19 are the keys the gate table covers, and each must have a form. Summing IsShown
    // counts the visible forms, and it must come to 1, the logon form already checked as on view.
    for (int key = 1; key <= 19; ++key) {
        ASSERT_NE(CToolForm::ByKey(key), nullptr) << key;
        shown += CToolForm::ByKey(key)->IsShown();
    }
    EXPECT_EQ(shown, 1);
    // Nobody is logged on after start-up, so the log-out command starts disabled.
    EXPECT_FALSE(frame->Frame().IsCommandEnabled(CMainFrame::ID_LOG_OUT));
    EXPECT_TRUE(frame->Frame().IsCommandEnabled(CMainFrame::ID_CLEAR_MSG));
}

TEST_F(Frame, TreeHoldsTheToolTableUnderItsRoot) {
    ui::TreeCtrl& tree = frame->LeftView().Tree();
    EXPECT_EQ(tree.GetItemText(tree.GetRootItem()), "<The Torvane Server>");
    int entries = 0;
    // Only the root's direct children are counted, by walking siblings. Spacers are among them,
    // and the first child is one, so the count of 25 is not the number of keyed forms.
    for (auto item = tree.GetChildItem(tree.GetRootItem()); item; item = tree.GetNextSiblingItem(item))
        ++entries;
    EXPECT_EQ(entries, 25);
    EXPECT_EQ(tree.GetItemText(frame->LeftView().FindItemByKey(18)), "OP Manager");
    // An entry can carry a key and still show only blanks as its text.
    EXPECT_EQ(tree.GetItemText(frame->LeftView().FindItemByKey(6)), "   ");
    EXPECT_EQ(frame->LeftView().FindItemByKey(1), nullptr);  // the root is not under itself
}

// The forms each level reaches, per key: for levels 255, 0, 1, 2, 3, 4, 5 in that order.
struct GateRow {
    int key;
    const char* english;  // system language 1033
    const char* other;
};
// Each string has one character per entry of kLevels, at the same index: 'Y' opens the form, 'N'
// leaves the start form on view, and '-' returns to the logon form. For example, key 2 at level 3
// (index 4) is 'N' in the English column but 'Y' in the other.
constexpr GateRow kGate[] = {
    {1, "YYYYYYY", "YYYYYYY"},  {2, "-YYNNNN", "-YYYYYY"},  {3, "-YYYYYY", "-YYYYYY"},
    {4, "-YYYYYN", "-YYYYYN"},  {5, "-YYYYYN", "-YYYYYN"},  {6, "-YNNNNN", "-YNNNNN"},
    {7, "-YYYYYN", "-YYYYYN"},  {8, "-YYYYYN", "-YYYYYN"},  {9, "-YYYYYN", "-YYYYYN"},
    {10, "-YYYYYN", "-YYYYYN"}, {11, "-YYYYYN", "-YYYYYN"}, {12, "-YYYYYN", "-YYYYYN"},
    {13, "-YYYYYN", "-YYYYYN"}, {14, "-YNNNNN", "-YNNNNN"}, {15, "-YYYYYN", "-YYYYYN"},
    {16, "-YYYYYN", "-YYYYYN"}, {17, "-YYNNNN", "-YYNNNN"}, {18, "-YYNNNN", "-YYNNNN"},
    {19, "-YYYYYN", "-YYYYYN"},
};
// Level 255 comes first, so index 0 of every gate string is the logged-off column; only key 1 has
// 'Y' there.
constexpr std::uint8_t kLevels[] = {255, 0, 1, 2, 3, 4, 5};

// '-' (nobody logged on): every entry leads back to the logon form with the root selected.
TEST_F(Frame, GateDecidesEveryKeyForEveryLevelAndLanguage) {
    for (int language : {1033, 1042}) {
        // The language picks the column of the table, and MayOpen is given the same language, so
        // the frame and the tool table are judged alike.
        platform::OverrideSystemUiLanguage(language);
        for (const auto& row : kGate) {
            for (std::size_t i = 0; i < std::size(kLevels); ++i) {
                SCOPED_TRACE(testing::Message() << "language " << language << " key " << row.key
                                                << " level " << int(kLevels[i]));
                const char expected = (language == 1033 ? row.english : row.other)[i];
                // The start form must differ from the target, or a refusal could not be seen: key
                // 3 starts from 4, and every other key from 3.
                const int start = row.key == 3 ? 4 : 3;
                // Level 0 has 'Y' for every key in both columns, so resetting to it lets the logon
                // entry and the start key open whatever the last iteration left.
                theApp.m_Operator.level = 0;
                // Choosing the logon entry first moves the tree away from whatever the previous
                // iteration left selected.
                ChooseKey(1);
                ChooseKey(start);
                ASSERT_EQ(OnView(), CToolForm::ByKey(start));
                // The level under test is set only after the start form is on view, so the gate
                // judges just the final choice.
                theApp.m_Operator.level = kLevels[i];
                ChooseKey(row.key);
                // '-' appears only at index 0, which is level 255.
                if (expected == '-') {
                    EXPECT_EQ(OnView(), CToolForm::ByKey(1));
                    EXPECT_EQ(frame->LeftView().Tree().GetSelectedItem(), frame->LeftView().Root());
                } else {
                    // The tool table's MayOpen must give the same verdict as the frame's switch,
                    // which checks the two against each other.
                    EXPECT_EQ(MayOpen(*FindTool(ConsoleTools(), row.key), kLevels[i], language),
                              expected == 'Y');
                    // A refusal keeps the start form on view; it does not fall back to the logon
                    // form.
                    EXPECT_EQ(OnView(), CToolForm::ByKey(expected == 'Y' ? row.key : start));
                }
            }
        }
    }
}

TEST_F(Frame, SwitchingSwapsTheChildIdsAndRunsWorldSelectionEveryTime) {
    theApp.m_Operator.level = 0;
    CToolForm* logon = CToolForm::ByKey(1);
    // Key 7's form is read as a StandInForm to count how often its world selection ran.
    auto* account = static_cast<StandInForm*>(CToolForm::ByKey(7));
    ChooseKey(7);
    EXPECT_EQ(OnView(), account);
    EXPECT_EQ(account->ChildId(), CLeftView::kPaneChildId);
    // The two forms swap child ids, so the displaced logon form gives up the pane's id to the
    // account form.
    EXPECT_EQ(logon->ChildId(), 132);
    EXPECT_EQ(account->worldSelections, 1);
    // Leaving for key 8 and coming back runs the world selection again, once on each arrival
    // rather than once per form.
    ChooseKey(8);
    ChooseKey(7);
    EXPECT_EQ(account->worldSelections, 2);
    auto* storage = static_cast<StandInForm*>(CToolForm::ByKey(10));
    ChooseKey(10);
    EXPECT_EQ(storage->worldSelections, 0);  // a form without a world list
    EXPECT_EQ(OnView(), storage);
    // Over a spacer back to the account editor while it is on view: the handler runs again.
    ChooseKey(7);
    ui::TreeCtrl& tree = frame->LeftView().Tree();
    // Selecting the first child, a spacer, changes the tree's selection while the account form
    // stays on view, so choosing key 7 afterwards is a fresh choice.
    tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
    ChooseKey(7);
    EXPECT_EQ(OnView(), account);
    // From 2, the return from key 10 gives 3, and the choice made after the spacer gives 4.
    EXPECT_EQ(account->worldSelections, 4);
}

TEST_F(Frame, SpacerAndMissingFormsLeaveTheCurrentFormOnView) {
    theApp.m_Operator.level = 0;
    ChooseKey(9);
    ui::TreeCtrl& tree = frame->LeftView().Tree();
    tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));  // the first spacer
    // Selecting the spacer did not replace key 9's form.
    EXPECT_EQ(OnView(), CToolForm::ByKey(9));
    // The frame is torn down before the tool table changes, so the rebuild runs start-up with the
    // altered factory.
    theApp.DestroyFrame();
    for (ToolEntry& entry : TestTools())
        if (entry.key == ToolKey::kGuildEditor)
            entry.create = [](ConsoleContext&) { return std::unique_ptr<CToolForm>(); };
    ASSERT_TRUE(theApp.InitInstance());
    // The fixture's pointer is refreshed because the old frame was destroyed.
    frame = theApp.MainFrame();
    EXPECT_EQ(CToolForm::ByKey(11), nullptr);
    ChooseKey(11);
    // After the rebuild the logon form is on view, and choosing a key that has no form keeps it
    // there.
    EXPECT_EQ(OnView(), CToolForm::ByKey(1));
}

TEST_F(Frame, WithoutTheLogonFormStartUpEndsWithAMessage) {
    theApp.DestroyFrame();
    // An empty tool table has no logon form, and start-up cannot finish without one.
    theApp.SetTools({});
    // The message box is answered in advance so that the failing start-up does not block.
    driver.AnswerMessageBox(ui::Answer::Ok);
    EXPECT_FALSE(theApp.InitInstance());
    EXPECT_EQ(theApp.MainFrame(), nullptr);
    // The failure is reported by exactly one message box.
    ASSERT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_EQ(driver.MessageBoxes()[0].text, "FAIL - The main window could not be built.");
    // With the test tools back, start-up succeeds and shows no further box, so the count stays at
    // 1.
    theApp.SetTools(TestTools());
    ASSERT_TRUE(theApp.InitInstance());
    frame = theApp.MainFrame();
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
}

TEST_F(Frame, AboutBoxRunsModallyFromTheHelpMenu) {
    std::string caption;
    driver.AnswerDialog([&](ui::Dialog& about) {
        caption = about.GetWindowText();
        // Clicking item 1 inside the answer ends the modal run, so Command can return and the
        // caption can be checked.
        about.Item(1).Click();
        return 0;
    });
    frame->Frame().Command(ui::StdCommand::About);
    EXPECT_EQ(caption, "Torvane operator tool information");
}

}  // namespace
