// The character base page built on its own with a small host over a sandbox world, without the
// console: what its field table marks as changed.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include "accounts/chareditor/chareditorhost.h"
#include "accounts/chareditor/formchareditorbase.h"
#include "accounts/chareditor/loadedcharacter.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/toolkeys.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"

namespace {

using Base = CFormCharEditorBase;

// The form's part: the world's database, a load that shows the base record, action records.
class SmallHost : public CharEditorHost {
public:
    // The loader resolves every world to this host's one database, and its last argument is a
    // callable that always returns zero.
    SmallHost(GameDbTest::WorldDB& db, TestConsole& console)
        : m_db(db),
          m_loaded(
              console.texts.Msg, console.messages, [this](kit::World) { return &m_db; },
              [] { return std::size_t{0}; }) {}

    // Must run before Load, because a successful Load calls ShowCharacter through m_page.
    void Show(Base& page) { m_page = &page; }
    bool Load(std::uint32_t charNo) {
        // Always loads from world 0. Only a complete load (kAllLoaded) counts as success; any
        // partial result leaves the page showing what it showed before.
        const bool loaded = m_loaded.Load(kit::World{0}, charNo) == CLoadedCharacter::kAllLoaded;
        if (loaded) m_page->ShowCharacter({m_loaded.base, m_loaded.world});
        return loaded;
    }
    // Null while no world is loaded, so after a failed load the page has no database to write to.
    CGameDB* LoadedCharDB() override { return m_loaded.world.IsNone() ? nullptr : &m_db; }
    kit::World LoadedWorld() const override { return m_loaded.world; }
    // Reloads the same character number through Load, which shows the record on the page again.
    bool ReloadCharacter() override { return Load(m_loaded.base.charNo); }
    void OpenCharacter(std::uint32_t charNo) override { Load(charNo); }
    std::uint32_t LoadedCharNo() const override { return m_loaded.base.charNo; }
    // This stub and the other reloads below report failure or null, so any page step that depends
    // on them fails here.
    bool WriteWedding(const WeddingData&) override { return false; }
    const ChargedBuffList* ReloadChargedBuffs() override { return nullptr; }
    // Keeps only the type code and text; the world argument is ignored.
    OpLogRecord ActionRecord(kit::World, std::uint16_t typeCode, std::string text) const override {
        OpLogRecord record;
        record.typeCode = typeCode;
        record.text = std::move(text);
        return record;
    }
    kit::World ChosenWorld() override { return kit::World{0}; }
    std::uint32_t UserNo() const override { return m_loaded.base.userNo; }
    std::uint32_t CharNo() const override { return m_loaded.base.charNo; }
    bool ReloadSkills() override { return false; }
    bool ReloadHolyPromise() override { return false; }

private:
    GameDbTest::WorldDB& m_db;
    CLoadedCharacter m_loaded;
    Base* m_page = nullptr;
};

class CharBasePage : public ::testing::Test {
protected:
    // A field counts as changed only when its widget's text colour is exactly (240, 0, 0); any
    // other colour counts as unchanged.
    bool Red(int id) const {
        return page.Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }
    // Chooses every entry whose item data equals value, so the last match wins; if nothing
    // matches, the selection stays as it was.
    void Choose(int id, long long value) {
        ui::ComboCtrl& list = page.Combo(id);
        for (int i = 0; i < list.GetCount(); ++i)
            if (static_cast<long long>(list.GetItemData(i)) == value) list.Choose(i);
    }

    // Members are built in declaration order: the host needs world and console, the page needs
    // console.context and host, and the window needs the page.
    ui::TestDriver driver;
    TestConsole console;
    GameDbTest::WorldDB world;
    SmallHost host{world, console};
    Base page{console.context, host};
    PageHarness window{page};
};

TEST_F(CharBasePage, CombosTheDeleteBoxAndEditsShowWhatTheOperatorChanged) {
    host.Show(page);
    ASSERT_TRUE(host.Load(1001));
    for (int id : {Base::IDC_GENDER, Base::IDC_FACE, Base::IDC_DELETED, Base::IDC_LEVEL})
        EXPECT_FALSE(Red(id)) << id;

    // The test reads shape[2] as a 0-or-1 value, so 1 - gender picks the other entry (0 becomes 1,
    // 1 becomes 0).
    const long long gender = page.LoadedRecord().record.shape[2];
    Choose(Base::IDC_GENDER, 1 - gender);
    // Each click toggles the box; the second click below restores the loaded state.
    page.Item(Base::IDC_DELETED).Click();
    page.SetItemText(Base::IDC_LEVEL, "7");
    for (int id : {Base::IDC_GENDER, Base::IDC_DELETED, Base::IDC_LEVEL})
        EXPECT_TRUE(Red(id)) << id;
    // A field the operator never touched stays unmarked.
    EXPECT_FALSE(Red(Base::IDC_FACE));

    // Putting the loaded values back clears every mark, so marking compares with the loaded record
    // rather than recording that an edit happened.
    Choose(Base::IDC_GENDER, gender);
    page.Item(Base::IDC_DELETED).Click();
    page.SetItemText(Base::IDC_LEVEL, std::to_string(page.LoadedRecord().record.level));
    for (int id : {Base::IDC_GENDER, Base::IDC_DELETED, Base::IDC_LEVEL})
        EXPECT_FALSE(Red(id)) << id;
}

// No character is loaded, yet the button still asks the console shell to open the guild editor
// tool, exactly once.
TEST_F(CharBasePage, GuildEditorButtonAsksTheConsoleForTheGuildEditor) {
    page.Item(Base::IDC_GUILD_EDITOR).Click();
    EXPECT_EQ(console.shell.openedTools, std::vector<int>{ToolKey::kGuildEditor});
}

}  // namespace
