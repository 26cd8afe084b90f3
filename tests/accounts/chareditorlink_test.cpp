// The character editor on a database server of the test's own that restarts under the open
// form: the action that finds the link lost says so once (and calls nothing missing for it), and
// the next one connects again.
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
    CharEditorOnItsOwnDatabase() : CharEditorFixture(database.EnvFile()) {}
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

}  // namespace
