// A console frame built offscreen with every tool form: the shell's own classes, and stand-in
// forms for the classes of the editors and viewers that the shell does not link.
#pragma once

#include <gtest/gtest.h>

#include "foundation/operatorsession.h"
#include "platform/locale/uilanguage.h"
#include "platform/ui/testdriver.h"
#include "shell/tools/formexpdropevent.h"
#include "shell/tools/formmain.h"
#include "shell/tools/formmonitor.h"
#include "shell/tools/formopmanager.h"
#include "shell/tools/formservernotify.h"
#include "shell/tools/formservernotifyscheduler.h"
#include "shell/tools/formserverstatus.h"
#include "shell/frame/korvixapp.h"

// A tool form that counts its world-selection handler's runs and notes the levels it was
// asked to apply, with the order of all forms' level runs.
class StandInForm : public CToolForm {
public:
    using CToolForm::CToolForm;
    void OnWorldSelection() override { ++worldSelections; }
    void ApplyOperatorLevel(std::uint8_t level) override {
        appliedLevels.push_back(level);
        levelOrder().push_back(Key());
    }
    static std::vector<int>& levelOrder() {
        static std::vector<int> keys;
        return keys;
    }
    int worldSelections = 0;
    std::vector<std::uint8_t> appliedLevels;
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Selects the tree entry of the key as an operator's click would.
    void ChooseKey(int key);
    CToolForm* OnView() const;

    ui::TestDriver driver;
    CMainFrame* frame = nullptr;
};

inline void RegisterAllToolForms() {
    ToolFormRegistry::Clear();
    ToolFormRegistry::Add<CFormMain>("CFormMain");
    ToolFormRegistry::Add<CFormServerStatus>("CFormServerStatus");
    ToolFormRegistry::Add<CFormMonitor>("CFormMonitor");
    ToolFormRegistry::Add<CFormServerNotify>("CFormServerNotify");
    ToolFormRegistry::Add<CFormServerNotifyScheduler>("CFormServerNotifyScheduler");
    ToolFormRegistry::Add<CFormExpDropEvent>("CFormExpDropEvent");
    ToolFormRegistry::Add<CFormOPManager>("CFormOPManager");
    const std::pair<const char*, int> standIns[] = {
        {"CFormAccountEditor", 7}, {"CFormCharEditor", 8},   {"CFormItemEditor", 9},
        {"CFormStorage", 10},      {"CFormGuildEditor", 11}, {"GuildAcademyEditor", 12},
        {"CFormKingdomQuest", 13}, {"CFormEventEditor", 14}, {"CFormLogViewer", 15},
        {"CFormReportViewer", 16}, {"CFormStatistics", 17},  {"CFormGuildTournament", 19},
    };
    for (const auto& [name, key] : standIns)
        ToolFormRegistry::Add(name, [key = key] { return std::make_unique<StandInForm>(key); });
}

inline void ShellFixture::SetUp() {
    RegisterAllToolForms();
    OperatorSession::byLevel = OperatorSession::kNobody;
    platform::OverrideSystemUiLanguage(1042);
    ASSERT_TRUE(theApp.InitInstance());
    frame = theApp.MainFrame();
}

inline void ShellFixture::TearDown() {
    theApp.DestroyFrame();
    platform::OverrideSystemUiLanguage(0);
    OperatorSession::byLevel = OperatorSession::kNobody;
    EXPECT_TRUE(driver.Unanswered().empty());
}

inline void ShellFixture::ChooseKey(int key) {
    CLeftView& tree = frame->LeftView();
    tree.Tree().SelectItem(key == 1 ? tree.Root() : tree.FindItemByKey(key));
}

inline CToolForm* ShellFixture::OnView() const {
    return dynamic_cast<CToolForm*>(frame->FormPane().Current());
}
