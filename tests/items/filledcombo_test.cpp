// The guild lists a world fills choose no guild: nothing shows as chosen, and no guild is read,
// until the operator chooses one.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "foundation/operatorlevel.h"
#include "items/academy/guildacademyeditorsheet.h"
#include "items/formguildeditor.h"
#include "items/guild/formguildeditorsheet.h"
#include "items/guildacademyeditor.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/testdriver.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"

namespace {

// Chooses a world in the guild editor and in the guild academy editor, then checks the freshly
// filled guild list: nothing is selected, its text is empty and the first page shows nothing. It
// then chooses a named guild and checks the list text and the page field that guild fills. The
// fixture loads the sandbox and creates both forms at developer level before each test. kWorld1
// and kWorld2 are row indices of the world combo.
constexpr int kWorld1 = 0, kWorld2 = 1;

class FilledGuildList : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        // Both editors go through the same create, initial update and operator level steps, in
        // that order, before any case runs.
        for (CToolForm* form : std::initializer_list<CToolForm*>{&guilds, &academies}) {
            form->Create(nullptr, 0);
            form->InitialUpdate();
            form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
        }
    }

    ui::TestDriver driver;
    GameInstallation installation;
    // Sits after the installation and before the console and forms, so they are built with the
    // installation's directory current, since members are built in declaration order.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    // Takes the console's context, so it must be declared after the console.
    CFormGuildEditor guilds{console.context};
    GuildAcademyEditor academies{console.context};
};

TEST_F(FilledGuildList, AWorldsGuildListShowsNoGuildUntilOneIsChosen) {
    struct Case {
        const char* name;
        CToolForm& form;
        int serverId, listId, world;
        const char* guild;
        // What the form's first page shows of the guild it read; empty for none.
        std::function<std::string()> shown;
        const char* shownOfGuild;
    };
    // Each case gives the world, the list entry written as name(number), and the text its page
    // shows once that guild is chosen.
    const Case cases[] = {
        {"guild editor", guilds, CFormGuildEditor::IDC_SERVER, CFormGuildEditor::IDC_GUILD_LIST,
         kWorld2, "Stonegate(27)",
         [this] { return guilds.Sheet().base.GetItemText(CFormGuildEditorBase::IDC_NAME); },
         "Stonegate"},
        {"guild academy editor", academies, GuildAcademyEditor::IDC_SERVER,
         GuildAcademyEditor::IDC_ACADEMIES, kWorld1, "Ironhold(1)",
         [this] {
             return academies.Sheet().base.GetItemText(GuildAcademyEditorBase::IDC_MASTER_NAME);
         },
         "Brenna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.form.Combo(c.serverId).Choose(c.world);
        ui::ComboCtrl& list = c.form.Combo(c.listId);
        // FindStringExact gives the entry's index, or a negative number when the chosen world's
        // list lacks it, which the ASSERT turns into a stop.
        const int guild = list.FindStringExact(c.guild);
        ASSERT_GE(guild, 0);
        EXPECT_EQ(list.GetCurSel(), -1);
        EXPECT_EQ(c.form.GetItemText(c.listId), "");
        EXPECT_EQ(c.shown(), "");
        // Choosing the entry is the first point at which the guild is read and shown.
        list.Choose(guild);
        EXPECT_EQ(c.form.GetItemText(c.listId), c.guild);
        EXPECT_EQ(c.shown(), c.shownOfGuild);
    }
    // No prompt may be left unanswered across both cases.
    EXPECT_TRUE(driver.Unanswered().empty());
}

}  // namespace
