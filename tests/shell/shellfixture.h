// A console frame built offscreen from the console's tool table, with stand-in forms in place of
// the forms a test does not exercise.
#pragma once

#include <gtest/gtest.h>

#include "foundation/loggedoperator.h"
#include "platform/locale/uilanguage.h"
#include "platform/ui/testdriver.h"
#include <array>
#include <utility>
#include <vector>

#include "console/consoletools.h"
#include "shell/frame/korvixapp.h"
#include "shell/kit/toolkeys.h"
#include "shell/tools/formexpdropevent.h"
#include "shell/tools/formmain.h"
#include "shell/tools/formmonitor.h"
#include "shell/tools/formopmanager.h"
#include "shell/tools/formservernotify.h"
#include "shell/tools/formservernotifyscheduler.h"
#include "shell/tools/formserverstatus.h"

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

template <int Key>
std::unique_ptr<CToolForm> MakeStandIn(ConsoleContext& context) {
    return std::make_unique<StandInForm>(context, Key);
}
template <std::size_t... Keys>
constexpr auto StandInFactories(std::index_sequence<Keys...>) {
    return std::array{&MakeStandIn<static_cast<int>(Keys)>...};
}

// The tool table the frame is built from, for the life of the test program.
inline std::vector<ToolEntry>& TestTools() {
    static std::vector<ToolEntry> tools;
    return tools;
}

// The shell's own tool forms.
constexpr int kShellKeys[] = {ToolKey::kLogon,          ToolKey::kServerStatus,
                              ToolKey::kMonitor,        ToolKey::kServerNotify,
                              ToolKey::kNotifyScheduler, ToolKey::kExpDropEvent,
                              ToolKey::kOpManager};

// The console's tool table (or a program's other table), with stand-ins for every form but
// those of the keys.
inline void UseConsoleTools(std::span<const int> realKeys,
                            std::span<const ToolEntry> tools = ConsoleTools()) {
    static constexpr auto standIns = StandInFactories(std::make_index_sequence<ToolKey::kEnd>());
    TestTools().assign(tools.begin(), tools.end());
    for (ToolEntry& entry : TestTools())
        if (std::ranges::find(realKeys, entry.key) == realKeys.end()) {
            entry.create = standIns[static_cast<std::size_t>(entry.key)];
            entry.loadAtStart = nullptr;
        }
    theApp.SetTools(TestTools());
}

inline void ShellFixture::SetUp() {
    UseConsoleTools(kShellKeys);
    theApp.m_Operator.level = LoggedOperator::kNobody;
    platform::OverrideSystemUiLanguage(1042);
    ASSERT_TRUE(theApp.InitInstance());
    // The start-up loads run once the frame has shown.
    ui::TestDriver::ProcessEvents();
    frame = theApp.MainFrame();
}

inline void ShellFixture::TearDown() {
    theApp.DestroyFrame();
    platform::OverrideSystemUiLanguage(0);
    theApp.m_Operator.level = LoggedOperator::kNobody;
    EXPECT_TRUE(driver.Unanswered().empty());
}

inline void ShellFixture::ChooseKey(int key) {
    CLeftView& tree = frame->LeftView();
    tree.Tree().SelectItem(key == 1 ? tree.Root() : tree.FindItemByKey(key));
}

inline CToolForm* ShellFixture::OnView() const {
    return dynamic_cast<CToolForm*>(frame->FormPane().Current());
}
