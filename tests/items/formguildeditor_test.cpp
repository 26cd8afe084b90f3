// The guild editor on the sandbox and a stand-in World Manager: loading a guild with its pages,
// Apply with the World Manager accepting, refusing and unreachable, values that do not fit,
// member grades and removals, storage items, the guild list's sort, the guild log, a world
// change, and opening a character's guild from the character base page. The seeded guilds of
// world 2 are only read; writes go to guilds of each test's own.
#include "items/formguildeditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "accounts/chareditor/formchareditorbase.h"
#include "accounts/chareditor/formchareditorsheet.h"
#include "accounts/formchareditor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/db/dbobject.h"
#include "foundation/formattext.h"
#include "foundation/menuauthoritytable.h"
#include "foundation/operatorlevel.h"
#include "foundation/script/msgrows.h"
#include "foundation/script/texttable.h"
#include "items/formitemeditor.h"
#include "items/guild/formguildeditorsheet.h"
#include "items/item/formitemeditorsheet.h"
#include "platform/ui/comboctrl.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/testdriver.h"
#include "platform/ui/uithread.h"
#include "shell/kit/formitemdelete.h"
#include "tests/foundation/gamedbtest.h"
#include "tests/shell/testconsole.h"
#include "tests/support/gameinstallation.h"
#include "tests/support/sandbox.h"
#include "tests/support/standinserver.h"

namespace {

using Form = CFormGuildEditor;
using Base = CFormGuildEditorBase;
using Member = CFormGuildEditorMember;
using Rows = std::vector<std::vector<std::string>>;
// Drives the guild editor form against the sandbox databases and a StandInServer answering as
// world 2's World Manager. It checks what the pages show, what each Apply or Delete writes to the
// world and operator databases, and which packets reach the server. The GuildEditor fixture builds
// the installation so that world 1's manager port is unused and world 2's is the server's. It then
// creates the form at developer level and notes the last operator log number, so Records reads
// only this test's rows. Apply writes the database at once, but a grade change waits for the
// server's answer, which only the UI pump delivers, so tests wait with ShowsSoon or PumpingWait.
constexpr int kWorld1 = 0, kWorld2 = 1;
// Numbers of the seeded world 2 guilds Stonegate and Hollowmere, which tests only read.
constexpr std::uint32_t kStonegate = 27, kHollowmere = 28;
// Far above the guild numbers that tests running beside this one create in either world.
constexpr std::uint32_t kNoSuchGuild = 2000000000;

// Gives the hex of the four bytes lowest first, as packet bodies carry it: 27 gives 1b000000, and
// 4321 (0x10e1) gives e1100000.
std::string LittleEndianHex(std::uint32_t value) {
    return FormatText("%02x%02x%02x%02x", value & 0xFF, value >> 8 & 0xFF, value >> 16 & 0xFF,
                      value >> 24);
}

class GuildEditor : public ::testing::Test {
protected:
    // World 1's manager is never reachable; world 2's is the stand-in unless a test names
    // another port or "none" (no World Manager in world 2's script).
    explicit GuildEditor(const std::string& world2Manager = "")
        : installation{"--world-manager-ports " + std::to_string(UnusedPort()) + "," +
                       (world2Manager.empty() ? std::to_string(server.Port()) : world2Manager)} {}

    // The last log number is taken before the form is created, so every operator log row this test
    // causes has a higher number.
    void SetUp() override {
        ASSERT_TRUE(console.LoadSandbox());
        console.authority[MenuAuthorityTable::kCharacterBase].requiredLevel = 2;
        firstLogNo = LastLogNo();
        form.Create(nullptr, 0);
        form.InitialUpdate();
        form.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    }
    void TearDown() override {
        // The streamed front() is evaluated only when the expectation fails, so an empty list is
        // never dereferenced here.
        EXPECT_TRUE(driver.Unanswered().empty()) << driver.Unanswered().front();
    }

    Base& BasePage() { return form.Sheet().base; }
    Member& MemberPage() { return form.Sheet().member; }
    CFormGuildEditorItem& ItemPage() { return form.Sheet().item; }
    CFormGuildEditorLog& LogPage() { return form.Sheet().log; }
    // Reads a page's report list as rows of cell texts, with columns in list order.
    Rows Shown(ui::Window& page, int id) { return ui::TestDriver::Rows(page.List(id)); }

    // A guild of the test's own in world 2, fame 10, 30 members at most, named after its
    // number. The database numbers it, so that no test of this or another process, nor a row an
    // earlier run left, has the number or the name; until it is named, the connection's number
    // (which no other connection has) keeps its name apart.
    std::uint32_t NewGuild() {
        // Money 100, fame 10, exp 5000000000 and password pw are the old values that later change
        // records expect; the exp needs more than 32 bits.
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tGuild (sName, sPassword, nMaxMembers, nMoney, nFame, nExp, dCreateDate) "
            "VALUES (CONCAT('new', CONNECTION_ID()), 'pw', 30, 100, 10, 5000000000, "
            "'2010-01-01')"));
        // LAST_INSERT_ID is per connection, so it gives this insert's number even while other
        // tests insert.
        const auto guildNo = static_cast<std::uint32_t>(Query("SELECT LAST_INSERT_ID()"));
        // The final name g<number> is unique because the database number is.
        name = "g" + std::to_string(guildNo);
        EXPECT_TRUE(world.Execute("UPDATE tGuild SET sName = '%s' WHERE nGuildNo = %u",
                                  name.c_str(), guildNo));
        return guildNo;
    }
    // A character of the test's own in the guild, with the grade and level.
    std::uint32_t NewMember(std::uint32_t guildNo, int grade, int level) {
        const std::uint32_t charNo = GameDbTest::NewCharacter(world, "m");
        EXPECT_TRUE(
            world.Execute("UPDATE tCharacter SET nLevel = %d WHERE nCharNo = %u", level, charNo));
        EXPECT_TRUE(world.Execute(
            "INSERT INTO tGuildMember (nCharNo, nGuildNo, nGrade) VALUES (%u, %u, %d)", charNo,
            guildNo, grade));
        return charNo;
    }
    // Selects a guild of the test's own in world 2. Tests running beside this one add guilds
    // between the form's count and its list, which can push the guild out of one read.
    bool SelectOwnGuild(std::uint32_t guildNo) {
        // Three tries; after that the caller's ASSERT fails the test.
        for (int attempt = 0; attempt < 3; ++attempt)
            if (form.SelectGuild(kWorld2, guildNo)) return true;
        return false;
    }
    std::int64_t Query(const std::string& query) { return GameDbTest::QueryNumber(world, query); }
    std::int64_t GuildValue(const char* column, std::uint32_t guildNo) {
        return Query(FormatText("SELECT %s FROM tGuild WHERE nGuildNo = %u", column, guildNo));
    }
    // Returns an empty string when the query fails or finds no row, and closes the cursor either
    // way so the shared world connection can run its next statement.
    std::string GuildText(const char* column, std::uint32_t guildNo) {
        std::string text;
        if (world.Execute("SELECT %s FROM tGuild WHERE nGuildNo = %u", column, guildNo) &&
            world.Fetch())
            world.GetString(text);
        world.CloseCursor();
        return text;
    }
    // The columns (by default the texts) of the action records of a type whose text holds the
    // part, written since the test began: earlier tests and runs wrote the same texts.
    std::vector<std::string> Records(int type, const std::string& part,
                                     const char* columns = "sText") {
        // Opens its own operator database connection on each call, so the world connection's state
        // is untouched.
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::vector<std::string> texts;
        // Each %% pair becomes a literal % wildcard, so LIKE matches the part anywhere in the
        // text, and rows come back in log-number order.
        if (db.Execute("SELECT %s FROM tOPLog WHERE nLogNo > %d AND nType = %d AND sText LIKE "
                       "'%%%s%%' ORDER BY nLogNo",
                       columns, firstLogNo, type, part.c_str()))
            while (db.Fetch()) db.GetString(texts.emplace_back());
        db.CloseCursor();
        return texts;
    }
    // Shows needs an exact line and ShowsStarting only a prefix; both read only what the console
    // already holds and never wait.
    bool Shows(const std::string& line) const {
        const auto lines = console.messages.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool ShowsStarting(const std::string& start) const {
        const auto lines = console.messages.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.starts_with(start); });
    }
    bool ShowsSoon(const std::string& line) const {
        // Pumps the UI so that server answers get handled, and gives false if the line has not
        // appeared within the 5000 limit.
        return ui::PumpingWait([&] { return Shows(line); }, 5000);
    }
    // The bodies of the packets of (10, command) that the stand-in received, in hex.
    std::vector<std::string> Received(int command) {
        std::vector<std::string> bodies;
        const std::string prefix = "10," + std::to_string(command) + ",";
        // The reply lists entries as 10,<command>,<hex body>, separated by spaces.
        std::string reply = server.Control("received");
        for (std::size_t at = reply.find(prefix); at != std::string::npos;
             at = reply.find(prefix, at + 1)) {
            const std::size_t start = at + prefix.size();
            // For the last entry no space follows, so npos minus start overshoots and substr takes
            // the rest of the reply.
            bodies.push_back(reply.substr(start, reply.find(' ', start) - start));
        }
        return bodies;
    }
    void Set(ui::Window& page, int id, const std::string& text) { page.SetItemText(id, text); }
    // Shows the member whose character ID the list shows in some row, as a click would.
    void ClickMember(const std::string& charId) {
        // Column 2 holds the character ID, and matching on it rather than a row index keeps the
        // choice right after a sort; returning the void ClickCell ends the search at the first
        // match.
        ui::ReportList& list = MemberPage().List(Member::IDC_LIST);
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 2) == charId) return list.ClickCell(row, 2);
        ADD_FAILURE() << "no member " << charId;
    }

    ui::TestDriver driver;
    // Declared before installation because the constructor's initializer reads server.Port(), and
    // members are built in declaration order.
    StandInServer server{"worldmanager"};
    GameInstallation installation;
    // Comes after the installation and before the console and form, so those are built with the
    // installation's directory current.
    CurrentDir in{installation.Dir()};
    TestConsole console;
    // World 2's game database, which every helper here queries.
    GameDbTest::WorldDB world{2};
    // Built after the console because it takes the console's context.
    Form form{console.context};
    // The name NewGuild gave the latest guild, used in expected record texts.
    std::string name;
    std::int32_t firstLogNo = 0;

private:
    // IFNULL makes an empty log give 0, so that every row then counts as new.
    static std::int32_t LastLogNo() {
        COPDB db;
        EXPECT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
                  CDBObject::kConnected);
        std::int32_t last = 0;
        if (db.Execute("SELECT IFNULL(MAX(nLogNo), 0) FROM tOPLog") && db.Fetch()) db.GetLong(last);
        db.CloseCursor();
        return last;
    }
};

class GuildEditorWorldDown : public GuildEditor {
protected:
    // Points world 2 at a second unused port, so connecting to its World Manager fails.
    GuildEditorWorldDown() : GuildEditor(std::to_string(UnusedPort())) {}
};

class GuildEditorNoWorldManager : public GuildEditor {
protected:
    GuildEditorNoWorldManager() : GuildEditor("none") {}
};

TEST_F(GuildEditor, LoadsAGuildWithItsMembersStorageAndTheWorldsGuildList) {
    ASSERT_TRUE(form.SelectGuild(kWorld2, kStonegate));
    EXPECT_EQ(form.GetItemText(Form::IDC_GUILD_LIST), "Stonegate(27)");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "Stonegate");
    // Money above 2^31 and exp above 2^32 show in full, so these fields carry 64-bit values.
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_MONEY), "3000000000");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_EXP), "6000000000");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_TYPE), "Belligerence");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_GRADE), "Cartel");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_MEMBER_COUNT), "4");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_MAX_MEMBERS), "50");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_CREATE_DATE), "2009-01-02 10:00:00");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_ENEMY), "10");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NOTIFY), "Masons meet at the quarry.");

    const Rows members = Shown(MemberPage(), Member::IDC_LIST);
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[0][0], "0");
    EXPECT_EQ(members[0][2], "Orla");
    EXPECT_EQ(members[0][5], "2009-01-02 10:00:00");
    EXPECT_EQ(members[0][6], "Master");
    EXPECT_EQ(members[0][7], "15");
    EXPECT_EQ(members[2][2], "Quill");
    EXPECT_EQ(members[2][3], "250") << "a class the table does not hold shows its number";
    EXPECT_EQ(members[3][6], "Member");
    EXPECT_TRUE(Shows("SUCCESS - Get 4 Guild Member Lists."));

    const Rows items = Shown(ItemPage(), CFormGuildEditorItem::IDC_LIST);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0][0], "  0");
    EXPECT_EQ(items[0][2], "04-GUILD");
    EXPECT_EQ(items[1][3], "001");
    EXPECT_TRUE(Shows("SUCCESS - Get Guild's Item(s)"));

    const Rows guilds = Shown(form.Sheet().list, CFormGuildEditorList::IDC_LIST);
    // Finds a guild list row by its number column; the guilds looked up here are seeded.
    const auto row = [&](const std::string& number) {
        return *std::find_if(guilds.begin(), guilds.end(),
                             [&](const auto& r) { return r[0] == number; });
    };
    // The fifth column joins member count and maximum, and the last one is the exp.
    EXPECT_EQ(row("27"), (std::vector<std::string>{"27", "Stonegate", "1", "3", "4/50", "4200",
                                                   "6000000000"}));
    EXPECT_EQ(row("28")[4], "0/20");

    ui::ComboCtrl& combo = form.Combo(Form::IDC_GUILD_LIST);
    // The combo row is picked by its item data, the guild number, not by position, then chosen as
    // the operator would.
    for (int n = 0; n < combo.GetCount(); ++n)
        if (combo.GetItemData(n) == kHollowmere) combo.Choose(n);
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "Hollowmere");
    // A guild without members reports failure on the console and leaves the member and item lists
    // empty.
    EXPECT_TRUE(Shows("FAIL - No Guild Members."));
    EXPECT_TRUE(Shown(MemberPage(), Member::IDC_LIST).empty());
    EXPECT_TRUE(Shown(ItemPage(), CFormGuildEditorItem::IDC_LIST).empty());
}

TEST_F(GuildEditor, ApplyWritesTheDatabaseAndSendsTheChangeToTheWorldManager) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    const std::string newName = name + "x";
    Set(BasePage(), Base::IDC_NAME, newName);
    Set(BasePage(), Base::IDC_FAME, "4321");
    // Row 1 of the dismiss status combo; after Apply the page shows Dismiss and dDismissDate holds
    // today.
    BasePage().Combo(Base::IDC_DISMISS_STATUS).Choose(1);
    BasePage().Item(Base::IDC_APPLY).Click();
    EXPECT_TRUE(Shows("SUCCESS - Modify Guild Data."));
    EXPECT_EQ(GuildValue("nFame", guildNo), 4321) << "written before the answer";
    EXPECT_EQ(GuildText("sName", guildNo), newName);
    EXPECT_EQ(Query(FormatText("SELECT DATE(dDismissDate) = CURDATE() FROM tGuild WHERE nGuildNo "
                               "= %u",
                               guildNo)),
              1);
    EXPECT_EQ(Records(Base::kChangeType, name),
              (std::vector<std::string>{"Change Guild Name " + name + " -> " + newName}));
    EXPECT_EQ(Records(Base::kChangeType, "Fame 10 -> 4321").size(), 1u);
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_DISMISS_STATUS), "Dismiss");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_FAME), "4321") << "reloaded";
    // The server's answer arrives only as the UI is pumped, hence the wait.
    ASSERT_TRUE(ShowsSoon("SUCCESSED - Running World Manager Server apply done."));

    // Exactly one guild change packet, command 36, is sent; its 735-byte body is 1470 hex digits.
    const std::vector<std::string> bodies = Received(36);
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_EQ(bodies[0].size(), 735u * 2);
    // The guild number fills the first four bytes, lowest first, and the name's bytes start at
    // byte 4, hex offset 8.
    EXPECT_EQ(bodies[0].substr(0, 8), LittleEndianHex(guildNo));
    std::string nameHex;
    for (char c : newName) nameHex += FormatText("%02x", static_cast<unsigned char>(c));
    EXPECT_EQ(bodies[0].substr(8, nameHex.size()), nameHex);
    EXPECT_EQ(bodies[0].substr(84, 8), LittleEndianHex(4321)) << "fame at offset 42";
}

TEST_F(GuildEditor, ApplyRecordsTheChangedFieldsInTheGuildDataOrder) {
    // The address tells this test's records from those other tests write meanwhile.
    console.loggedOn.address = "order-" + std::to_string(::getpid());
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    struct Change {
        int id;
        bool choice;  // the value is the row to choose
        std::string value;
        std::string record;
    };
    // In the order of the records, which is not the order of the controls.
    const Change changes[] = {
        {Base::IDC_NAME, false, name + "o", "Change Guild Name " + name + " -> " + name + "o"},
        {Base::IDC_PASSWORD, false, "pw2", "Change Guild Password pw -> pw2"},
        {Base::IDC_MONEY, false, "200", "Change Guild Money 100 -> 200"},
        {Base::IDC_FAME, false, "20", "Change Guild Fame 10 -> 20"},
        {Base::IDC_EXP, false, "5000000001", "Change Guild Exp 5000000000 -> 5000000001"},
        {Base::IDC_TYPE, true, "1", "Change Guild Type 0 -> 1"},
        {Base::IDC_GRADE, true, "2", "Change Guild Grade 0 -> 2"},
        {Base::IDC_STONE_LEVEL, false, "3", "Change Guild Stone Level 0 -> 3"},
        {Base::IDC_DISMISS_STATUS, true, "1", "Change Guild Dismiss Status 0 -> 1"},
        {Base::IDC_ENEMY, false, "27", "Change Guild Enemy 0 -> 27"},
    };
    std::vector<std::string> expected;
    // Each change is made on the page in record order; a combo value is a row index that stoi
    // turns into a number.
    for (const Change& c : changes) {
        if (c.choice)
            BasePage().Combo(c.id).Choose(std::stoi(c.value));
        else
            Set(BasePage(), c.id, c.value);
        expected.push_back(c.record);
    }
    // One Apply writes all ten fields and leaves one record per field.
    BasePage().Item(Base::IDC_APPLY).Click();
    ASSERT_TRUE(Shows("SUCCESS - Modify Guild Data."));
    COPDB db;
    ASSERT_EQ(db.Connect(Sandbox::ConnectionString("kvx_operator").c_str(), ""),
              CDBObject::kConnected);
    std::vector<std::string> records;
    // Filtering by the address set above, not by log number, excludes rows that other tests write
    // at the same time.
    if (db.Execute("SELECT sText FROM tOPLog WHERE sOPIP = '%s' ORDER BY nLogNo",
                   console.loggedOn.address.c_str()))
        while (db.Fetch()) db.GetString(records.emplace_back());
    db.CloseCursor();
    EXPECT_EQ(records, expected);
}

// A refusal does not undo the write: the page shows the database again.
TEST_F(GuildEditor, ARefusedChangeIsWrittenAllTheSameAndShownAgain) {
    struct Case {
        const char* what;
        const char* control;
        int field;
        const char* value;
        const char* column;
        const char* line;
    };
    const Case cases[] = {
        {"an invalid guild ID", "guild-invalid", Base::IDC_FAME, "98", "nFame",
         "Error - Invalid Guild ID Number"},
        {"an unknown guild", "guild-unknown", Base::IDC_FAME, "99", "nFame",
         "Error - Guild Not Found"},
        {"too many members", nullptr, Base::IDC_MAX_MEMBERS, "300", "nMaxMembers",
         "Error - Too many members"},
    };
    // Each case gets a new guild, so a refusal set up for one guild number cannot reach the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t guildNo = NewGuild();
        // The third case tells the server nothing: the maximum of 300 alone draws the refusal
        // line.
        if (c.control) {
            ASSERT_EQ(server.Control(std::string(c.control) + " " + std::to_string(guildNo)), "ok");
        }
        ASSERT_TRUE(SelectOwnGuild(guildNo));
        Set(BasePage(), c.field, c.value);
        BasePage().Item(Base::IDC_APPLY).Click();
        EXPECT_TRUE(Shows("SUCCESS - Modify Guild Data."));
        // atoi turns the case's text into the column value expected after the write.
        EXPECT_EQ(GuildValue(c.column, guildNo), std::atoi(c.value));
        // The answer is handled once the test waits: what the page then shows is the
        // database's, changed here behind the page's back.
        ASSERT_TRUE(world.Execute("UPDATE tGuild SET nFame = 7 WHERE nGuildNo = %u", guildNo));
        ASSERT_TRUE(ShowsSoon(c.line));
        EXPECT_EQ(BasePage().GetItemText(Base::IDC_FAME), "7");
    }
}

TEST_F(GuildEditor, AnIntroductionTheWorldManagerRefusesStillWritesTheDatabase) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    // Makes the server answer the connection's introduction with the given raw body, which the
    // form takes as a refusal.
    ASSERT_EQ(server.Control("mode 2 2 raw 05030800070000"), "ok");
    Set(BasePage(), Base::IDC_FAME, "77");
    BasePage().Item(Base::IDC_APPLY).Click();
    // The database is written on Apply, before any answer.
    EXPECT_EQ(GuildValue("nFame", guildNo), 77);
    EXPECT_TRUE(ShowsSoon("Receive S2SCONNECTION Error=7"));
    // A refused introduction is followed by no guild change packet.
    EXPECT_TRUE(Received(36).empty());
}

TEST_F(GuildEditorWorldDown, WritesTheDatabaseWhenTheWorldIsDown) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    Set(BasePage(), Base::IDC_FAME, "55");
    BasePage().Item(Base::IDC_APPLY).Click();
    // Only the start of the line is checked, up to the World Manager's name.
    EXPECT_TRUE(ShowsStarting("FAIL - Cannot Connect to Target World Manager, WorldManager2"));
    EXPECT_TRUE(Shows("SUCCESS - Modify Guild Data."));
    EXPECT_EQ(GuildValue("nFame", guildNo), 55);
    EXPECT_EQ(Records(Base::kChangeType, "Fame 10 -> 55").size(), 1u);
}

TEST_F(GuildEditorNoWorldManager, AWorldWithoutAWorldManagerInItsScriptSendsNothing) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    Set(BasePage(), Base::IDC_FAME, "56");
    BasePage().Item(Base::IDC_APPLY).Click();
    EXPECT_TRUE(Shows("FAIL - Get IP, Port of World Manager of Target Server, Check Scripter."));
    EXPECT_EQ(GuildValue("nFame", guildNo), 56) << "the database is written all the same";
    // The server took no connection, since the script gives no World Manager to reach.
    EXPECT_EQ(server.Stat("connections"), 0);
}

TEST_F(GuildEditor, RefusesValuesThatDoNotFitTheDatabaseAndTheWorldManagerAlike) {
    struct Case {
        int field;
        const char* value;
        const char* line;
        bool box;  // the data exchange refuses it with a message box first
    };
    const Case cases[] = {
        {Base::IDC_NAME, "Seventeen-letters", "FAILED - Guild name 'Seventeen-letters'", false},
        {Base::IDC_NAME, "가나다라마바사아자", "FAILED - Guild name '가나다라마바사아자'", false},
        {Base::IDC_PASSWORD, "0123456789", "FAILED - Guild password does not fit", false},
        {Base::IDC_PASSWORD, "가나다라마바사", "FAILED - Guild password does not fit", false},
        {Base::IDC_MAX_MEMBERS, "65536", "FAILED - Edited guild data something wrong.", true},
        {Base::IDC_STONE_LEVEL, "70000", "FAILED - Edited guild data something wrong.", true},
    };
    const std::uint32_t guildNo = NewGuild();
    // One guild serves every case: each refused Apply leaves it unchanged, and reselecting it
    // resets the page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(SelectOwnGuild(guildNo));
        // Counted first, so each case checks only the box it raises itself.
        const std::size_t boxes = driver.MessageBoxes().size();
        // The answer is queued before the click that raises the box.
        if (c.box) driver.AnswerMessageBox(ui::Answer::Ok);
        Set(BasePage(), c.field, c.value);
        BasePage().Item(Base::IDC_APPLY).Click();
        EXPECT_TRUE(ShowsStarting(c.line));
        EXPECT_EQ(driver.MessageBoxes().size(), boxes + (c.box ? 1 : 0));
    }
    EXPECT_TRUE(Received(36).empty()) << "nothing went to the World Manager";
    // The guild keeps NewGuild's name and 30 members, so no refused value reached the database.
    EXPECT_EQ(GuildText("sName", guildNo), name);
    EXPECT_EQ(GuildValue("nMaxMembers", guildNo), 30);
}

TEST_F(GuildEditor, AWorldChangeOrAGuildNotFoundLeavesEveryPageEmpty) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    Set(BasePage(), Base::IDC_FAME, "66");
    BasePage().Item(Base::IDC_APPLY).Click();
    // The world changes before the server answers the Apply.
    form.Combo(Form::IDC_SERVER).Choose(kWorld1);
    // The form forgets the guild: number 0, an empty name, and a number field showing 0.
    EXPECT_EQ(form.Guild().record.guildNo, 0u);
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "");
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NUMBER), "0");
    EXPECT_TRUE(Shown(MemberPage(), Member::IDC_LIST).empty());
    EXPECT_TRUE(Shown(ItemPage(), CFormGuildEditorItem::IDC_LIST).empty());
    // Only the guild list page keeps rows after the world change.
    EXPECT_FALSE(Shown(form.Sheet().list, CFormGuildEditorList::IDC_LIST).empty());
    EXPECT_TRUE(ShowsSoon("Receive - NC_KORVIX_GUILD_DATA_CHANGE_ACK - OK"));
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "") << "the answer shows nothing";

    ASSERT_TRUE(form.SelectGuild(kWorld2, kStonegate));
    // A guild that is not found gives false, yet the world combo still moves to world 1 and every
    // page is cleared.
    EXPECT_FALSE(form.SelectGuild(kWorld1, kNoSuchGuild));
    EXPECT_EQ(form.GetItemText(Form::IDC_SERVER), form.Combo(Form::IDC_SERVER).GetLBText(kWorld1));
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "");
    EXPECT_TRUE(Shown(MemberPage(), Member::IDC_LIST).empty());
    EXPECT_TRUE(Shown(ItemPage(), CFormGuildEditorItem::IDC_LIST).empty());
}

TEST_F(GuildEditor, TheCharacterBasePageShowsTheCharactersGuild) {
    CFormCharEditor characters{console.context};
    characters.Create(nullptr, 0);
    characters.InitialUpdate();
    characters.Combo(CFormCharEditor::IDC_SERVER).Choose(kWorld2);
    // Loads a character by number in the character editor, then clicks its base page's guild
    // editor button, which opens this fixture's form on that character's guild.
    const auto open = [&](std::uint32_t charNo) {
        characters.SetItemText(CFormCharEditor::IDC_CHAR_NO, std::to_string(charNo));
        characters.Item(CFormCharEditor::IDC_LOAD_CHAR_NO).Click();
        characters.Sheet().base.Item(CFormCharEditorBase::IDC_GUILD_EDITOR).Click();
    };
    // Character 2702 belongs to Stonegate, as the checks below expect.
    open(2702);
    EXPECT_EQ(form.Guild().record.guildNo, kStonegate);
    EXPECT_EQ(form.ChosenWorld(), kit::World{kWorld2});
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "Stonegate");
    // The button also makes the shell open the guild editor tool.
    EXPECT_EQ(console.shell.openedTools.back(), ToolKey::kGuildEditor);

    open(GameDbTest::NewCharacter(world, "n"));
    EXPECT_EQ(form.Guild().record.guildNo, 0u) << "a character without a guild shows none";
    EXPECT_EQ(BasePage().GetItemText(Base::IDC_NAME), "");
}

TEST_F(GuildEditor, AGradeChangeIsWrittenOnlyOnceTheWorldManagerAcceptedIt) {
    const std::uint32_t guildNo = NewGuild();
    // A third member besides the two whose grades the test changes.
    NewMember(guildNo, 0, 90);
    const std::uint32_t scout = NewMember(guildNo, 5, 10);
    const std::uint32_t stranger = NewMember(guildNo, 6, 50);
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    std::string scoutId, strangerId;
    world.GetCharID(scout, scoutId);
    world.GetCharID(stranger, strangerId);

    // Sorting by column 4 first means the row order no longer matches the load order.
    MemberPage().List(Member::IDC_LIST).ClickColumn(4);
    ClickMember(scoutId);
    EXPECT_EQ(MemberPage().SelectedCharNo(), scout) << "the row's own member after the sort";
    MemberPage().List(Member::IDC_LIST).ClickCell(0, 0);
    EXPECT_EQ(MemberPage().SelectedCharNo(), scout) << "the No column chooses nothing";
    MemberPage().Combo(Member::IDC_GRADE).Choose(4);
    // The exp ratio goes straight to the database, unlike the grade.
    Set(MemberPage(), Member::IDC_EXP_RATIO, "25");
    MemberPage().Item(Member::IDC_APPLY).Click();
    const auto grade = [&](std::uint32_t charNo) {
        return Query(FormatText("SELECT nGrade FROM tGuildMember WHERE nCharNo = %u", charNo));
    };
    EXPECT_EQ(Query(FormatText("SELECT nExpRatio FROM tGuildMember WHERE nCharNo = %u", scout)),
              25);
    EXPECT_EQ(grade(scout), 5) << "not before the answer";
    // The grade appears once the UI pump handles the server's acceptance.
    ASSERT_TRUE(ui::PumpingWait([&] { return grade(scout) == 4; }, 5000));
    EXPECT_FALSE(Shows("SUCCESS - Change Guild Member " + scoutId + "'s Grade")) << "no line";
    EXPECT_EQ(Records(Member::kChangeType, scoutId),
              (std::vector<std::string>{"Modify Guild Member " + scoutId + "'s Exp Ratio. 0 -> 25",
                                        "Modify Guild Member " + scoutId + "'s Grade. 5 -> 4"}));
    // One grade request, command 32: the guild number, the character number, then the old grade 5
    // and the new grade 4 as single bytes.
    EXPECT_EQ(Received(32), (std::vector<std::string>{LittleEndianHex(guildNo) +
                                                      LittleEndianHex(scout) + "0504"}));

    // The server answers this character's grade change with "not a member", so the grade stays 6
    // and a failure line shows.
    ASSERT_EQ(server.Control("guild-not-member " + std::to_string(stranger)), "ok");
    ClickMember(strangerId);
    MemberPage().Combo(Member::IDC_GRADE).Choose(2);
    MemberPage().Item(Member::IDC_APPLY).Click();
    EXPECT_TRUE(
        ShowsSoon("FAIL - Change Guild Member " + strangerId + "'s Grade - Not guild member.."));
    EXPECT_EQ(grade(stranger), 6);
}

// The World Manager's answer comes after the pages have moved on from the guild: the grade it
// took still goes to the guild's own world, recorded for the operator who applied it.
TEST_F(GuildEditor, AGradeTakenAfterThePagesMovedOnIsWrittenInItsGuildsWorld) {
    // Two different operator numbers show that the record keeps the operator who applied, not
    // whoever is logged on when the answer comes.
    constexpr std::int32_t kApplier = 7, kNextOperator = 8;
    struct Case {
        const char* what;
        // The guild's row is gone before Apply, so that the reload after Apply cannot read it.
        bool guildGone;
        // What the operator does before the answer comes.
        std::function<void()> meanwhile;
    };
    const Case cases[] = {
        {"another world chosen", false, [&] { form.Combo(Form::IDC_SERVER).Choose(kWorld1); }},
        {"a logoff and the next operator's logon", false,
         [&] {
             // Drops the form's pending work as at logoff, then logs on a different operator.
             form.ForgetOperatorWork();
             console.loggedOn.number = kNextOperator;
         }},
        {"a reload after Apply that cannot read the guild", true, [] {}},
    };
    // The stand-in takes each grade change and answers when told to.
    ASSERT_EQ(server.Control("mode 10 32 drop"), "ok");
    // The answer packet (10,33) carries kGradeChanged in two bytes, low byte first.
    const std::string taken = FormatText("packet 10 33 %02x%02x", Member::kGradeChanged & 0xFF,
                                         Member::kGradeChanged >> 8);
    // World 2's combo label, which the record carries as its target.
    const std::string worldName = form.Combo(Form::IDC_SERVER).GetLBText(kWorld2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t guildNo = NewGuild();
        // A grade 5 member whose change to grade 2 is requested in every case.
        const std::uint32_t charNo = NewMember(guildNo, 5, 10);
        std::string id;
        world.GetCharID(charNo, id);
        // Set again for each case, because the logoff case changes the operator.
        console.loggedOn.number = kApplier;
        ASSERT_TRUE(SelectOwnGuild(guildNo));
        ClickMember(id);
        MemberPage().Combo(Member::IDC_GRADE).Choose(2);
        if (c.guildGone) {
            ASSERT_TRUE(world.Execute("DELETE FROM tGuild WHERE nGuildNo = %u", guildNo));
        }
        MemberPage().Item(Member::IDC_APPLY).Click();
        const std::string request = LittleEndianHex(guildNo) + LittleEndianHex(charNo) + "0502";
        // Waits until the server holds this very request, so the answer sent below can only follow
        // it.
        ASSERT_TRUE(ui::PumpingWait(
            [&] {
                const auto requests = Received(32);
                return std::find(requests.begin(), requests.end(), request) != requests.end();
            },
            5000));
        // Runs the case's interruption between the request and the answer.
        c.meanwhile();
        ASSERT_EQ(server.Control(taken), "ok");
        const auto grade = [&] {
            return Query(FormatText("SELECT nGrade FROM tGuildMember WHERE nCharNo = %u", charNo));
        };
        ASSERT_TRUE(ui::PumpingWait([&] { return grade() == 2; }, 5000));
        // The record's columns joined with commas: operator number, world name, character number
        // and text.
        const std::string record = FormatText("%d, %s, %u, Modify Guild Member %s's Grade. 5 -> 2",
                                              kApplier, worldName.c_str(), charNo, id.c_str());
        EXPECT_EQ(
            Records(Member::kChangeType, id, "CONCAT_WS(', ', nOPNo, sTarget, nValue, sText)"),
            std::vector<std::string>{record});
        EXPECT_FALSE(ShowsStarting("FAIL - Change Guild Member " + id));
        EXPECT_EQ(form.Guild().record.guildNo, 0u) << "the answer shows no guild";
    }
}

TEST_F(GuildEditorWorldDown, AGradeChangeThatCannotReachTheWorldManagerSaysSo) {
    const std::uint32_t guildNo = NewGuild();
    const std::uint32_t member = NewMember(guildNo, 6, 10);
    std::string id;
    world.GetCharID(member, id);
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    ClickMember(id);
    MemberPage().Combo(Member::IDC_GRADE).Choose(3);
    // With the World Manager unreachable, the page reports the failure at once.
    MemberPage().Item(Member::IDC_APPLY).Click();
    EXPECT_TRUE(ShowsStarting("FAIL - Change Guild Member " + id + "'s Grade - World Manager not"));
    EXPECT_FALSE(Shows("SUCCESS - Change Guild Member " + id + "'s Data"));
    // No answer is pending, so the page is not left waiting.
    EXPECT_FALSE(MemberPage().Waiting());
}

TEST_F(GuildEditor, RemovingAMemberAsksNothing) {
    const std::uint32_t guildNo = NewGuild();
    const std::uint32_t member = NewMember(guildNo, 6, 10);
    std::string id;
    world.GetCharID(member, id);
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    const auto members = [&] {
        return Query(FormatText("SELECT COUNT(*) FROM tGuildMember WHERE nGuildNo = %u", guildNo));
    };
    ClickMember(id);
    // Delete runs with no prompt: no message box is recorded.
    MemberPage().Item(Member::IDC_DELETE).Click();
    EXPECT_EQ(members(), 0);
    EXPECT_TRUE(driver.MessageBoxes().empty());
    EXPECT_TRUE(Shows("SUCCESS - Delete Guild Member " + id));
    EXPECT_EQ(Records(Member::kDeleteType, id),
              (std::vector<std::string>{FormatText("Delete Guild Member %s(%u) From Guild %s(%u).",
                                                   id.c_str(), member, name.c_str(), guildNo)}));
}

TEST_F(GuildEditor, TheItemPageCreatesIntoTheGuildsStorageAndDeletesChosenItems) {
    const std::uint32_t guildNo = NewGuild();
    // The guild's storage, slots 0 and 1 taken.
    for (int slot = 0; slot < 2; ++slot)
        ASSERT_TRUE(world.Execute(
            "INSERT INTO tItem (nItemKey, nStorageType, nOwner, nStorage, nItemID) VALUES (%llu, "
            "4, %u, %d, 10)",
            static_cast<unsigned long long>(GameDbTest::UniqueNumber()), guildNo, slot));
    // The item page's buttons act on this item editor, which the test then inspects.
    CFormItemEditor items{console.context};
    items.Create(nullptr, 0);
    items.InitialUpdate();
    items.ApplyOperatorLevel(OperatorLevel::kDeveloper);
    ASSERT_TRUE(SelectOwnGuild(guildNo));

    // Create puts the item editor in create mode on world 2, with the guild number in its owner
    // field.
    ItemPage().Item(CFormGuildEditorItem::IDC_CREATE).Click();
    CFormItemEditorBase& itemBase = items.Sheet().base;
    EXPECT_EQ(itemBase.Mode(), CFormItemEditorBase::kCreate);
    EXPECT_EQ(items.ChosenWorld(), kit::World{kWorld2});
    EXPECT_EQ(itemBase.GetItemText(CFormItemEditorBase::IDC_CHAR_NO), std::to_string(guildNo));
    // Row 4 of the storage type combo, stored as nStorageType 4 per the check below.
    itemBase.Combo(CFormItemEditorBase::IDC_STORAGE_TYPE).Choose(4);
    ui::ComboCtrl& ids = itemBase.Combo(CFormItemEditorBase::IDC_ITEM_ID);
    // The item ID row is picked by its data, 10, not by position.
    for (int n = 0; n < ids.GetCount(); ++n)
        if (ids.GetItemData(n) == 10) ids.Choose(n);
    itemBase.Item(CFormItemEditorBase::IDC_APPLY).Click();
    const auto key = static_cast<unsigned long long>(items.Key());
    EXPECT_EQ(Query(FormatText("SELECT nOwner FROM tItem WHERE nItemKey = %llu", key)), guildNo);
    EXPECT_EQ(Query(FormatText("SELECT nStorageType FROM tItem WHERE nItemKey = %llu", key)), 4);
    EXPECT_EQ(Query(FormatText("SELECT nStorage FROM tItem WHERE nItemKey = %llu", key)), 2)
        << "the first free slot of the guild's storage";

    // Reloading the guild makes the list show the new item as a third row.
    SelectOwnGuild(guildNo);
    ui::ReportList& list = ItemPage().List(CFormGuildEditorItem::IDC_LIST);
    ASSERT_EQ(list.GetItemCount(), 3);
    const std::string keyText = list.GetItemText(0, 4);
    list.SetItemSelected(0, true);
    ItemPage().Item(CFormGuildEditorItem::IDC_EDIT).Click();
    EXPECT_EQ(std::to_string(items.Key()), keyText);
    EXPECT_EQ(items.State(), ItemEditorHost::kLoaded);
    // Queued answer for the delete dialog: it checks that the question counts one selected item
    // and returns 1 to go ahead.
    driver.AnswerDialog<CFormItemDelete>([](CFormItemDelete& dialog) {
        EXPECT_EQ(dialog.GetItemText(CFormItemDelete::IDC_QUESTION), "1 selected, delete now ?");
        return 1;
    });
    ItemPage().Item(CFormGuildEditorItem::IDC_DELETE).Click();
    EXPECT_TRUE(Shows("1 item(s) deleted ok."));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tItem WHERE nItemKey = " + keyText), 0);
    // One delete record whose text holds the deleted key.
    EXPECT_EQ(Records(CFormGuildEditorItem::kDeleteType, keyText).size(), 1u);
}

TEST_F(GuildEditor, DeletingAGuildAsksFirstAndTakesItOffTheList) {
    const std::uint32_t guildNo = NewGuild();
    ASSERT_TRUE(SelectOwnGuild(guildNo));
    const auto listed = [&] {
        ui::ComboCtrl& combo = form.Combo(Form::IDC_GUILD_LIST);
        for (int n = 0; n < combo.GetCount(); ++n)
            if (combo.GetItemData(n) == guildNo) return true;
        return false;
    };
    // Cancel on the confirmation leaves the guild row in place.
    driver.AnswerMessageBox(ui::Answer::Cancel);
    BasePage().Item(Base::IDC_DELETE).Click();
    EXPECT_EQ(GuildValue("COUNT(*)", guildNo), 1);

    driver.AnswerMessageBox(ui::Answer::Ok);
    BasePage().Item(Base::IDC_DELETE).Click();
    EXPECT_EQ(GuildValue("COUNT(*)", guildNo), 0);
    // The guild number also leaves the guild combo.
    EXPECT_FALSE(listed());
    EXPECT_TRUE(Shows("SUCCESS - Delete Guild " + name));
    EXPECT_EQ(
        Records(Base::kDeleteType, name),
        (std::vector<std::string>{FormatText("Delete Guild %s(%u) Data", name.c_str(), guildNo)}));
    EXPECT_EQ(driver.MessageBoxes().back().text, "Are you sure?");
}

TEST_F(GuildEditor, TheLogShowsTheGuildsRowsWithinTheDays) {
    ASSERT_TRUE(form.SelectGuild(kWorld2, kStonegate));
    CFormGuildEditorLog& log = LogPage();
    // The console line that marks a new connection, counted to show how many searches connected.
    const std::string connected = console.texts.Msg.GetText(msgrow::kConnected);
    const auto connects = [&] {
        const auto lines = console.messages.Lines();
        return std::count(lines.begin(), lines.end(), connected);
    };
    const auto before = connects();
    // All dates is the default, so the first search covers the guild's whole log.
    log.Item(CFormGuildEditorLog::IDC_SEARCH).Click();
    Rows rows = Shown(log, CFormGuildEditorLog::IDC_RESULTS);
    ASSERT_EQ(rows.size(), 9u) << "type 150 is no guild row";
    EXPECT_EQ(rows[0][1], "2010-03-01 12:00:00");
    EXPECT_EQ(rows[0][2], "Guild created");
    EXPECT_EQ(rows[2][2], "(142)");
    EXPECT_EQ(rows[2][3], "GUILD-UNDONE");
    EXPECT_EQ(rows[5][3],
              "Item 10 into the guild storage, key 333847473045111296, money 3000000000");
    EXPECT_EQ(rows[8][0], "9");

    // Unticks all dates and sets the end, and Day narrows the search to that end day.
    log.Item(CFormGuildEditorLog::IDC_ALL_DATES).SetCheck(0);
    log.DateTime(CFormGuildEditorLog::IDC_END).SetTime({2010, 3, 2});
    log.Item(CFormGuildEditorLog::IDC_DAY).Click();
    log.Item(CFormGuildEditorLog::IDC_SEARCH).Click();
    rows = Shown(log, CFormGuildEditorLog::IDC_RESULTS);
    ASSERT_EQ(rows.size(), 1u) << "the rows of 2010-03-02 up to the next midnight";
    EXPECT_EQ(rows[0][2], "Guild moved");
    EXPECT_EQ(connects(), before + 2) << "each search connects afresh";

    log.DateTime(CFormGuildEditorLog::IDC_END).SetTime({2010, 3, 31});
    // Week sets the start seven days before the end: an end on the 31st gives the 24th.
    log.Item(CFormGuildEditorLog::IDC_WEEK).Click();
    EXPECT_EQ(log.DateTime(CFormGuildEditorLog::IDC_START).GetTime(), (ui::DateTime{2010, 3, 24}));
}

TEST(GuildLogCondition, NamesTheGuildsTypesAndWholeDaysAndRefusesADateThatIsNoDay) {
    CFormGuildEditorLog::Search search;
    // With all dates, the condition holds only the guild number and the guild type range.
    EXPECT_EQ(CFormGuildEditorLog::SearchCondition(75, search),
              "(nTargetID=75) AND (nType BETWEEN 140 AND 174)");
    search.allDates = 0;
    search.start = {2010, 3, 1};
    search.end = {2010, 3, 31};
    // The end gains a day, month 3 day 31 becoming month 4 day 1, so rows through the whole last
    // day match; months and days are not zero-padded.
    EXPECT_EQ(CFormGuildEditorLog::SearchCondition(75, search),
              "(nTargetID=75) AND (nType BETWEEN 140 AND 174) AND (dDate>='2010-3-1') AND "
              "(dDate<='2010-4-1')");
    search.end = {2010, 2, 30};
    // A day the month lacks gives no condition at all.
    EXPECT_EQ(CFormGuildEditorLog::SearchCondition(75, search), std::nullopt);
}

TEST(GuildList, SortsEachColumnByItsWholeValueAndFlipsOnTheSecondClick) {
    ui::TestDriver driver;
    CFormGuildEditorList page;
    PageHarness harness(page);
    const auto guild = [](std::uint32_t no, const char* name, std::uint32_t members, int fame,
                          std::int64_t exp) {
        GuildListRow row;
        row.guild.guildNo = no;
        row.guild.name = name;
        row.guild.maxMembers = 100;
        row.guild.fame = fame;
        row.guild.experience = exp;
        row.memberCount = members;
        return row;
    };
    // Three guilds whose values order differently in each column. Guild 1's exp, 4294967297, is
    // 2^32+1, so a sort on its low 32 bits alone would put it below guild 2's 2.
    page.ShowGuilds({guild(1, "beta", 9, 300, 4294967297LL), guild(2, "Alpha", 10, 100, 2),
                     guild(3, "gamma", 1, 200, 5000000000LL)});
    const auto order = [&] {
        std::string numbers;
        for (const auto& row : ui::TestDriver::Rows(page.List(CFormGuildEditorList::IDC_LIST)))
            numbers += row[0];
        return numbers;
    };
    struct Click {
        int column;
        const char* order;
    };
    // Exp (column 6) ascending gives 2,1,3, and the second click flips it to 3,1,2. Fame (column
    // 5) gives 2,3,1, then 1,3,2. Name (column 1) gives Alpha, beta, gamma. Members (column 4)
    // sort by count, giving 1, 9, 10, where text order would give 3,2,1.
    for (const Click& click : {Click{6, "213"}, Click{6, "312"}, Click{5, "231"}, Click{5, "132"},
                               Click{1, "213"}, Click{4, "312"}}) {
        page.List(CFormGuildEditorList::IDC_LIST).ClickColumn(click.column);
        EXPECT_EQ(order(), click.order) << "column " << click.column;
    }
}

}  // namespace
