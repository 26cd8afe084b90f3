// The log viewer form: its worlds and tabs, and who may open it and use its pages, level by
// level. Only the game-data viewer's query follows the level; the log pages stay whole.
#include "console/consoletools.h"
#include "foundation/operatorlevel.h"
#include "foundation/loggedoperator.h"
#include "platform/ui/comboctrl.h"
#include "tests/logs/logviewerfixture.h"

namespace {

using namespace LogFilterBar;
using FormLogViewer = LogViewerFixture;

TEST_F(FormLogViewer, ListsTheWorldsAndShowsTheAccountViewTabFirst) {
    const ui::ComboCtrl& worlds = form.Combo(CFormLogViewer::IDC_SERVER);
    ASSERT_EQ(worlds.GetCount(), 2);
    EXPECT_EQ(worlds.GetLBText(0), "Aurelia");
    EXPECT_EQ(worlds.GetLBText(1), "Brisa");
    EXPECT_EQ(worlds.GetCurSel(), 0);
    EXPECT_EQ(form.WorldName(), "Aurelia");
    std::vector<std::string> captions;
    for (int tab = 0; tab < Sheet().GetPageCount(); ++tab)
        captions.push_back(Sheet().GetPage(tab).Caption());
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Account View", "Account Log", "Game Data View",
                                        "Game Data Log", "Operation Tool Log", "Misc Log"}));
    EXPECT_EQ(Sheet().GetActivePage(), &Sheet().accountView);
    for (const ui::Page* page : std::initializer_list<const ui::Page*>{
             &Sheet().accountLog, &Sheet().gameLog, &Sheet().opLog})
        EXPECT_TRUE(page->IsCreated()) << page->Caption() << " is set up before it is seen";
    form.Combo(CFormLogViewer::IDC_SERVER).Choose(1);
    EXPECT_EQ(form.ChosenWorld(), kit::World{1});
    EXPECT_EQ(form.WorldName(), "Brisa");
}

// The rows of the rights table for the log viewer: who opens it, and that every control of its
// pages stays usable at every level that opens it.
TEST_F(FormLogViewer, EveryLevelButTheEngineerOpensItAndUsesAllOfIt) {
    const ToolEntry* entry = FindTool(ConsoleTools(), ToolKey::kLogViewer);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->writes) << "its pages only read";
    const std::pair<std::uint8_t, bool> levels[] = {
        {OperatorLevel::kDeveloper, true},     {OperatorLevel::kMaster, true},
        {OperatorLevel::kChiefOperator, true}, {OperatorLevel::kOperator, true},
        {OperatorLevel::kObserver, true},      {OperatorLevel::kEngineer, false},
        {LoggedOperator::kNobody, false}};
    for (const auto& [level, opens] : levels) {
        SCOPED_TRACE(int(level));
        EXPECT_EQ(MayOpen(*entry, level, 1042), opens);
        EXPECT_EQ(MayOpen(*entry, level, 1033), opens);
        form.ApplyOperatorLevel(level);
        for (CLogQueryPage* page : std::initializer_list<CLogQueryPage*>{
                 &Sheet().accountLog, &Sheet().gameLog, &Sheet().opLog})
            for (int id : {IDC_SEARCH, IDC_SAVE, IDC_FIELD, IDC_CONDITION, IDC_LIST})
                EXPECT_TRUE(page->Item(id).IsEnabled()) << page->Caption() << " " << id;
    }
}

}  // namespace
