// The event editor: its world list and a settings page whose buttons do nothing.
#include "items/formeventeditor.h"

#include <gtest/gtest.h>

#include "platform/ui/comboctrl.h"
#include "platform/ui/testdriver.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"

namespace {

using Set = CFormEventEditorSet;

// Loads the named server info, creates the event editor and checks that its world combo lists two
// worlds with the first chosen. It then clicks the settings page's refresh, new, delete and apply
// buttons, each of which must be enabled, and checks that the page's combos hold the expected
// entries and that the console shows no line.
TEST(EventEditor, ListsTheWorldsAndItsPageButtonsDoNothing) {
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    // This server info supplies the two worlds the combo lists.
    ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
    CFormEventEditor form{console.context};
    form.Create(nullptr, 0);
    form.InitialUpdate();

    const ui::ComboCtrl& worlds = form.Combo(CFormEventEditor::IDC_SERVER);
    ASSERT_EQ(worlds.GetCount(), 2);
    EXPECT_EQ(worlds.GetLBText(0), "Aurelia");
    EXPECT_EQ(worlds.GetCurSel(), 0);
    Set& page = form.SetPage();
    ASSERT_TRUE(page.IsCreated());
    for (int id : {Set::IDC_REFRESH, Set::IDC_NEW, Set::IDC_DELETE, Set::IDC_APPLY}) {
        ASSERT_TRUE(page.Item(id).IsEnabled()) << id;
        page.Item(id).Click();
    }
    EXPECT_EQ(page.Combo(1208).GetCount(), 2);
    EXPECT_EQ(page.Combo(1219).GetLBText(1), "1일 횟수 제한");
    EXPECT_EQ(page.Combo(1215).GetCount(), 0);
    EXPECT_TRUE(console.messages.Lines().empty());
}

// Without an installation or loaded server info, the world combo stays empty and nothing is
// selected.
TEST(EventEditor, AnInstallationWithoutWorldsLeavesTheListEmpty) {
    ui::TestDriver driver;
    TestConsole console;
    CFormEventEditor form{console.context};
    form.Create(nullptr, 0);
    form.InitialUpdate();
    EXPECT_EQ(form.Combo(CFormEventEditor::IDC_SERVER).GetCount(), 0);
    EXPECT_EQ(form.Combo(CFormEventEditor::IDC_SERVER).GetCurSel(), -1);
}

}  // namespace
