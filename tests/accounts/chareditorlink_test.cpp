// The character editor on a database server of the test's own that restarts or stops under the
// open form: the action that finds the link lost or the server gone says so once (and calls
// nothing missing for it), and after a restart the next one connects again.
#include <functional>
#include <optional>

#include "accounts/chareditor/formchareditorquest.h"
#include "accounts/chareditor/formchareditorstate.h"
#include "accounts/chareditor/formchareditortitle.h"
#include "tests/accounts/chareditorfixture.h"
#include "tests/support/privatedatabase.h"

namespace {

std::size_t CountStarting(const std::vector<std::string>& lines, std::size_t from,
                          const std::string& start) {
    return static_cast<std::size_t>(
        std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                      [&](const std::string& line) { return line.starts_with(start); }));
}

// The database server must exist before the installation that names it.
struct OwnDatabase {
    PrivateDatabase database;
};

class CharEditorOnItsOwnDatabase : public OwnDatabase, public CharEditorFixture {
protected:
    CharEditorOnItsOwnDatabase() : CharEditorFixture("--db-env " + database.EnvFile()) {}
};

// A database server that the test may stop for good.
struct StoppableDatabase {
    std::optional<PrivateDatabase> database{std::in_place};
};

class CharEditorOnAStoppedDatabase : public StoppableDatabase, public CharEditorFixture {
protected:
    CharEditorOnAStoppedDatabase() : CharEditorFixture("--db-env " + database->EnvFile()) {}
};

TEST_F(CharEditorOnItsOwnDatabase, TheNextActionAfterARestartConnectsAgain) {
    LoadCharNo(1001);
    ASSERT_EQ(form->m_charId, "Aldric");
    ASSERT_TRUE(database.Restart());

    std::size_t before = Lines().size();
    LoadCharNo(1002);
    std::vector<std::string> lines = Lines();
    EXPECT_EQ(CountStarting(lines, before, "ERROR - The link to the database is lost ("), 1u);

    before = lines.size();
    LoadCharNo(1002);
    lines = Lines();
    EXPECT_EQ(form->m_charId, "Brenna");
    EXPECT_EQ(CountStarting(lines, before, Msg(10)), 1u) << "connected anew";
    EXPECT_EQ(CountStarting(lines, before, "ERROR - "), 0u);
}

TEST_F(CharEditorOnItsOwnDatabase, ALookUpThatLostTheLinkDoesNotCallTheCharacterMissing) {
    LoadCharNo(1001);
    ASSERT_TRUE(database.Restart());
    const std::size_t before = Lines().size();
    form->SetItemText(CFormCharEditor::IDC_CHAR_ID, "Brenna");
    form->Item(CFormCharEditor::IDC_LOAD_CHAR_ID).Click();
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(CountStarting(lines, before, "ERROR - The link to the database is lost ("), 1u);
    EXPECT_EQ(CountStarting(lines, before, Msg(213)), 0u);
}

TEST_F(CharEditorOnAStoppedDatabase, EachPageSaysOnceThatTheDatabaseCannotBeReached) {
    form->ApplyOperatorLevel(OperatorLevel::kDeveloper);
    LoadCharNo(1001);
    auto& sheet = form->Sheet();
    sheet.quest.List(CFormCharEditorQuest::IDC_LIST).ClickCell(0, 1);
    sheet.state.List(CFormCharEditorState::IDC_LIST).ClickCell(0, 1);
    // The link leaves the loaded world for another, whose server then stops with the first's.
    ChooseWorldAndListAccount(1);
    database.reset();

    const struct {
        const char* page;
        std::function<void()> write;
    } cases[] = {
        {"quest", [&] { sheet.quest.Item(CFormCharEditorQuest::IDC_DELETE).Click(); }},
        {"title", [&] { sheet.title.Item(CFormCharEditorTitle::IDC_APPLY).Click(); }},
        {"state apply", [&] { sheet.state.Item(CFormCharEditorState::IDC_APPLY).Click(); }},
        {"state delete", [&] { sheet.state.Item(CFormCharEditorState::IDC_DELETE).Click(); }},
    };
    for (const auto& c : cases) {
        const std::size_t before = Lines().size();
        c.write();
        const std::vector<std::string> lines = Lines();
        EXPECT_EQ(CountStarting(lines, before, Msg(11)), 1u) << c.page;
        EXPECT_EQ(lines.size(), before + 1) << c.page;
    }
}

}  // namespace
