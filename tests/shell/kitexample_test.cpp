// The kit's worked example, as a page test: one page, a small host and a sandbox world, no
// console. What it shows, what Apply writes and records, and who may apply.
#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>

#include "foundation/db/dbobject.h"
#include "foundation/operatorlevel.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/testdriver.h"
#include "shell/kit/example/famepage.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"

namespace {

using Page = ExampleFamePage;
// Every test loads the page from this world, and the host's recorded calls are compared against
// it.
constexpr kit::World kLoadedWorld{1};

// One sandbox database serves every world; the host notes which world each call names.
class ExampleHost : public Page::Host {
public:
    explicit ExampleHost(CGameDB& db) : m_db(db) {}
    // Notes each world asked for, so that tests can count the load, write and reload. It returns
    // the one sandbox database whatever the world.
    CGameDB* CharDB(kit::World world) override {
        asked.push_back(world);
        return &m_db;
    }
    // Puts the loaded character's number in the record's value, which is the column Records()
    // selects on. The world goes into a mutable list because the method is const.
    OpLogRecord ActionRecord(kit::World world, std::uint16_t typeCode,
                             std::string text) const override {
        recorded.push_back(world);
        OpLogRecord record;
        record.typeCode = typeCode;
        record.value = static_cast<std::int32_t>(charNo);
        record.text = std::move(text);
        return record;
    }
    // Set in SetUp from the created character; it is 0 until then.
    std::uint32_t charNo = 0;
    std::vector<kit::World> asked;
    mutable std::vector<kit::World> recorded;

private:
    CGameDB& m_db;
};

class KitExample : public ::testing::Test {
protected:
    // The server info is loaded first, and the created character's number must be positive before
    // it is stored in the host.
    void SetUp() override {
        ASSERT_TRUE(console.serverInfo.Load("Data\\ServerInfo\\Torvane"));
        CharacterCreateRecord record;
        // A unique user number and name keep each test's character apart in the shared sandbox.
        record.userNo = GameDbTest::UniqueNumber32();
        record.world = 1;
        record.name = DbTest::UniqueName("ex");
        record.shape = {1, 2, 1, 3, 4, 5};
        const std::int32_t charNo = world.character.p_Char_Create(world, record);
        ASSERT_GT(charNo, 0);
        host.charNo = static_cast<std::uint32_t>(charNo);
    }
    // A field counts as changed only when its text colour is exactly (240, 0, 0).
    bool Red(int id) const {
        return page.Item(id).Widget()->palette().color(QPalette::Text) == QColor(240, 0, 0);
    }
    std::vector<std::string> Records() {
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<std::string> texts;
        // Only log rows whose nValue is this test's character number are read, in log-number
        // order, so other characters' records stay out.
        if (db.Execute("SELECT sText FROM tOPLog WHERE nValue = %u ORDER BY nLogNo", host.charNo))
            while (db.Fetch()) db.GetString(texts.emplace_back());
        db.CloseCursor();
        return texts;
    }

    ui::TestDriver driver;
    GameInstallation installation;
    // Members are built in declaration order. The console, world database, host and page are made
    // after the current directory has moved into the installation, and the page is made after the
    // host it takes.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    GameDbTest::WorldDB world;
    ExampleHost host{world};
    Page page{console.context, host};
    PageHarness window{page};
};

TEST_F(KitExample, ApplyWritesTheChangedFieldsWithOneRecordEach) {
    ASSERT_TRUE(page.Load(kLoadedWorld, host.charNo));
    page.SetItemText(Page::IDC_FAME, "250");
    // Only the edited field turns red; the untouched flags keep the normal colour.
    EXPECT_TRUE(Red(Page::IDC_FAME));
    EXPECT_FALSE(Red(Page::IDC_FLAGS));
    page.Item(Page::IDC_APPLY).Click();
    EXPECT_EQ(GameDbTest::QueryNumber(world, "SELECT nFame FROM tCharacter WHERE nCharNo = " +
                                                 std::to_string(host.charNo)),
              250);
    // The one changed field gives one record, with the loaded 0 and the new 250.
    EXPECT_EQ(Records(), std::vector<std::string>{"Character Fame, Before 0, After 250"});
    EXPECT_FALSE(Red(Page::IDC_FAME)) << "the written value is the loaded one now";
}

TEST_F(KitExample, TheWriteAndItsRecordsGoToTheWorldTheCharacterWasReadFrom) {
    ASSERT_TRUE(page.Load(kLoadedWorld, host.charNo));
    page.SetItemText(Page::IDC_FAME, "7");
    page.SetItemText(Page::IDC_FLAGS, "3");
    page.Item(Page::IDC_APPLY).Click();
    EXPECT_EQ(Records(), (std::vector<std::string>{"Character Fame, Before 0, After 7",
                                                   "Character Flags, Before 0, After 3"}));
    // Two changed fields still make only three requests for a database.
    EXPECT_EQ(host.asked, std::vector<kit::World>(3, kLoadedWorld)) << "load, write, reload";
    // One record per changed field, each built for the loaded world.
    EXPECT_EQ(host.recorded, std::vector<kit::World>(2, kLoadedWorld));
}

TEST_F(KitExample, AfterTheLogoffThePageShowsNothingAndApplyWritesNothing) {
    ASSERT_TRUE(page.Load(kLoadedWorld, host.charNo));
    // Forgetting the operator's work blanks the shown character, so Apply then has nothing to
    // write.
    page.ForgetOperatorWork();
    EXPECT_EQ(page.GetItemText(Page::IDC_NAME), "");
    page.SetItemText(Page::IDC_FAME, "5");
    page.Item(Page::IDC_APPLY).Click();
    EXPECT_EQ(host.asked.size(), 1u) << "only the load asked for a database";
    EXPECT_TRUE(Records().empty());
}

TEST_F(KitExample, AValueOutOfItsRangeIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(page.Load(kLoadedWorld, host.charNo));
    // The message box is answered before the click, so the refusal does not block, and it is
    // counted afterwards.
    page.SetItemText(Page::IDC_FAME, "1000001");
    driver.AnswerMessageBox(ui::Answer::Ok);
    page.Item(Page::IDC_APPLY).Click();
    EXPECT_EQ(driver.MessageBoxes().size(), 1u);
    EXPECT_TRUE(Records().empty());
}

TEST_F(KitExample, OnlyLevelsThatMayWriteTheCharacterGetApply) {
    console.authority.SetAllRequiredLevels(OperatorLevel::kOperator);
    // The levels are applied in turn to one page, so a later level must also be able to disable an
    // Apply that an earlier level enabled.
    for (auto [level, enabled] : {std::pair{OperatorLevel::kDeveloper, true},
                                  {OperatorLevel::kOperator, true},
                                  {OperatorLevel::kObserver, false},
                                  {OperatorLevel::kEngineer, false}}) {
        page.ApplyOperatorLevel(level);
        EXPECT_EQ(page.Item(Page::IDC_APPLY).IsEnabled(), enabled) << int(level);
    }
}

}  // namespace
