// The guild editor and the guild academy open with no world chosen and read nothing until the
// operator chooses one.
#include <gtest/gtest.h>

#include <memory>

#include "items/formguildeditor.h"
#include "items/guildacademyeditor.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/tooltable.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"

namespace {

// Index of the first world in each form's world combo.
constexpr int kWorld1 = 0;

TEST(WorldChoice, TheGuildFormsOpenWithNoWorldChosenAndListWhatTheOperatorChooses) {
    // Each row names a form, a factory for it and its two combo ids, so both forms run the same
    // checks.
    struct Case {
        const char* form;
        std::unique_ptr<CToolForm> (*make)(ConsoleContext& context);
        int server, list;  // the world combo and the combo of what the world holds
    };
    const Case cases[] = {
        {"guild editor", &MakeTool<CFormGuildEditor>, CFormGuildEditor::IDC_SERVER,
         CFormGuildEditor::IDC_GUILD_LIST},
        {"guild academy", &MakeTool<GuildAcademyEditor>, GuildAcademyEditor::IDC_SERVER,
         GuildAcademyEditor::IDC_ACADEMIES},
    };
    ui::TestDriver driver;
    GameInstallation installation;
    CurrentDir in{installation.Dir()};
    TestConsole console;
    ASSERT_TRUE(console.LoadSandbox());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // InitialUpdate is kept apart from Create so that the number of message lines can be taken
        // between the two calls.
        const std::unique_ptr<CToolForm> form = c.make(console.context);
        form->Create(nullptr, 0);
        // Any read that InitialUpdate performed would add a console line, which the count
        // comparison below would catch.
        const std::size_t lines = console.messages.Lines().size();
        form->InitialUpdate();
        // Both worlds are listed, but none is selected and nothing is listed yet.
        EXPECT_EQ(form->Combo(c.server).GetCount(), 2);
        EXPECT_EQ(form->Combo(c.server).GetCurSel(), -1);
        EXPECT_EQ(form->Combo(c.list).GetCount(), 0);
        EXPECT_EQ(console.messages.Lines().size(), lines) << "nothing is read before a choice";
        form->Combo(c.server).Choose(kWorld1);
        // Only choosing a world fills the second combo.
        EXPECT_GT(form->Combo(c.list).GetCount(), 0);
    }
}

}  // namespace
