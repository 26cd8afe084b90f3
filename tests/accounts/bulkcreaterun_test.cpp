// The bulk creation run on the sandbox databases: accounts and characters with their class
// defaults, modifications, and rows that fail part-way and leave no trace.
#include "accounts/chareditor/bulkcreaterun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "foundation/db/accountdb.h"
#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "tests/accounts/bulkbook.h"
#include "tests/foundation/dbtest.h"
#include "tests/foundation/gamedbtest.h"

namespace {

using GameDbTest::ItemOfClass;

// Class 1 gets two items (a 16-bit and a 32-bit first option), a skill and a quest; class 2
// nothing; class 5 an item and then a skill id the skill table cannot hold; class 6 a start
// value wider than its 16-bit field.
std::string DefaultsScript() {
    // The item ids are filled in at run time with ItemOfClass, so each ITEM line names an item of
    // the wanted class in the test game database. The two ITEM lines of class 1 give 700 and 70000
    // as their first option values.
    return "#DEFINE CLASS <INTEGER> <STRING> <INTEGER> <INTEGER> <INTEGER> <INTEGER> <INTEGER> "
           "<INTEGER> <INTEGER> #ENDDEFINE\n"
           "#DEFINE ITEM <INTEGER> <ID> <INTEGER> #ENDDEFINE\n"
           "#DEFINE SKILL <INTEGER> <ID> #ENDDEFINE\n"
           "#DEFINE QUEST <INTEGER> <ID> #ENDDEFINE\n"
           "CLASS 1, \"Fighter\", 0, 0, 111, 222, 333, 444, 0\n"
           "CLASS 6, \"Giant\", 0, 0, 70000, 1, 1, 1, 0\n"
           "ITEM 1, " +
           std::to_string(ItemOfClass(1)) +
           ", 700\n"
           "ITEM 1, " +
           std::to_string(ItemOfClass(2)) +
           ", 70000\n"
           "ITEM 5, " +
           std::to_string(ItemOfClass(1)) +
           ", 1\n"
           "SKILL 1, 20\n"
           "SKILL 5, 70000\n"
           "QUEST 1, 3\n"
           "#END\n";
}

// Each test runs in its own temporary directory, set as the current directory. The defaults script
// and the report file are written there, and the account database is opened on the sandbox.
class BulkRun : public ::testing::Test {
protected:
    void SetUp() override {
        DbTest::Open(accountDB, "kvx_account");
        ASSERT_TRUE(defaults.Load(dir.Write("DefaultCharacterData.txt", DefaultsScript())));
        // Only these three message texts exist in the table. The failing-row test reads the
        // new-item-key text back with sscanf to find the key that was made.
        msg.Parse(
            "175 = \"OK - New item key %u, %u.\"\n348 = \"FAIL - No options.\"\n"
            "349 = \"FAIL - No item.\"\n",
            "msg");
        // The report is opened before any run. Report() closes it before reading, so every write
        // reaches the file first.
        ASSERT_TRUE(report.Open(dir.Path("createaccerror.csv")));
    }

    BulkCreateRun Run() {
        return BulkCreateRun(
            {book, defaults, accountDB, world, GameDbTest::ItemBox(), msg, lines, report, keys, 0, 1});
    }
    std::string Report() {
        // The file is read in binary mode so the "\r\n" line ends reach the expectations
        // unchanged.
        report.Close();
        std::ifstream in(dir.Path("createaccerror.csv"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Shows(const std::string& line) const {
        for (const std::string& shown : lines.Lines())
            if (shown == line) return true;
        return false;
    }
    std::int64_t Query(const std::string& query) { return GameDbTest::QueryNumber(world, query); }
    std::int64_t CharNo(const std::string& id) {
        // MAX gives the character number for the ID, and IFNULL gives 0 when no character has that
        // ID, which the tests use as "not created".
        return Query("SELECT IFNULL(MAX(nCharNo), 0) FROM tCharacter WHERE sID = '" + id + "'");
    }
    // A "char" row of level 12 with experience 12345, at Eld 3400, 7800.
    static std::vector<std::string> CharCells(const std::string& account, const std::string& name,
                                              int characterClass, int slot) {
        // In the scan's 1-based columns, column 5 is the character ID, 6 the level, 7 the class,
        // 12 the experience, 13 the money, 15 the map, and 16 and 17 the position.
        return {"char", account, "0", std::to_string(slot), name, "12",
                std::to_string(characterClass), "1", "0", "0", "2", "12345",
                // More than 31 bits, below the seeded richest character other tests look for.
                "2500000000", "0", "Eld", "3400", "7800"};
    }

    TempDir dir;
    CurrentDir in{dir.Dir()};
    CAccountDB accountDB;
    GameDbTest::WorldDB world;
    DefaultCharacterData defaults;
    CTextTable msg;
    MsgLineStore lines;
    BulkReportFile report;
    ItemKeyMaker keys = GameDbTest::OwnKeyMaker();
    BulkWorkbook book;
};

TEST_F(BulkRun, CreatesThreeAccountsWithTwoCharactersEachAndTheirDefaults) {
    std::vector<std::string> names;
    // The total row's counts allow 3 accounts and 6 characters; the scan refuses rows beyond these
    // counts.
    BulkCells rows = {{"total", "3", "6", "0", "0"}};
    for (int a = 0; a < 3; ++a) {
        const std::string account = DbTest::UniqueName("ba");
        rows.push_back({"acc", account, "pw", "Bulk " + account, "0"});
        for (int slot = 0; slot < 2; ++slot) {
            names.push_back(DbTest::UniqueName("bc"));
            // Slot 0 gets class 1 (Fighter, which has defaults) and slot 1 gets class 2 (no
            // defaults), so the even entries of names are the fighters checked below.
            rows.push_back(CharCells(account, names.back(), slot == 0 ? 1 : 2, slot));
        }
    }
    rows.push_back({"eof"});
    ReadBulkBook("create.xls", rows, book, lines);
    ASSERT_EQ(book.characters.size(), 6u);
    BulkCreateRun run = Run();
    // The summary line checked below is expected once Create and then EndCreate have run.
    run.Create(true, true);
    run.EndCreate();
    EXPECT_EQ(run.AccountsCreated(), 3);
    EXPECT_EQ(run.CharactersCreated(), 6);
    EXPECT_TRUE(Shows("SUCCESS - Create Accounts of 3 and Characters of 6."));

    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::int64_t charNo = CharNo(names[i]);
        ASSERT_GT(charNo, 0);
        const std::string of = " WHERE nCharNo = " + std::to_string(charNo);
        EXPECT_EQ(Query("SELECT nLevel FROM tCharacter" + of), 12);
        EXPECT_EQ(Query("SELECT nExp FROM tCharacter" + of), 12345);
        EXPECT_EQ(Query("SELECT nMoney FROM tCharacter" + of), 2500000000);
        EXPECT_EQ(Query("SELECT nLoginX FROM tCharacter" + of), 3400);
        EXPECT_EQ(Query("SELECT nCreateWorld FROM tCharacter" + of), 0) << "the world's position";
        const bool fighter = i % 2 == 0;
        // The Fighter line's first and last start values, 111 and 444, land in nHP and nSPS. Class
        // 2 has no CLASS line, so both stay 0.
        EXPECT_EQ(Query("SELECT nHP FROM tCharacter" + of), fighter ? 111 : 0);
        EXPECT_EQ(Query("SELECT nSPS FROM tCharacter" + of), fighter ? 444 : 0);
        // Storage type 9 holds both ITEM lines of class 1, so a fighter has 2 items there and a
        // class 2 character has none.
        EXPECT_EQ(Query("SELECT COUNT(*) FROM tItem WHERE nStorageType = 9 AND nOwner = " +
                        std::to_string(charNo)),
                  fighter ? 2 : 0);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM tSkill" + of + " AND nSkillID = 20 AND nLevel = 1"),
                  fighter ? 1 : 0);
        EXPECT_EQ(Query("SELECT COUNT(*) FROM tQuest" + of + " AND nQuestID = 3 AND nState = 6"),
                  fighter ? 1 : 0);
        if (!fighter) continue;
        // The items sit in slots 0 and 1 in file order, keyed as default-made items.
        const std::string owner = " AND nOwner = " + std::to_string(charNo);
        const std::int64_t key = Query("SELECT nItemKey FROM tItem WHERE nStorage = 0" + owner);
        EXPECT_EQ(DecodeItemKey(static_cast<ItemKey>(key)).MakeMethodText(), "5 = Default");
        EXPECT_EQ(DecodeItemKey(static_cast<ItemKey>(key)).world, 1u) << "the world's number";
        // Slot 1 holds the second ITEM line's item, ItemOfClass(2).
        EXPECT_EQ(Query("SELECT nItemID FROM tItem WHERE nStorage = 1" + owner), ItemOfClass(2));
    }
    const std::string written = Report();
    EXPECT_NE(written.find("SUCCESS - Get Accounts of 3 Characters of 6\r\n"), std::string::npos);
    // The report is expected to hold a failure summary with zero counts even after every row
    // succeeded.
    EXPECT_NE(written.find("\r\n\r\nFAIL - Create Accounts of 0 and Characters of 0.\r\n\r\n"),
              std::string::npos);
}

TEST(BulkRunOptions, FirstOptionTakesTheWidthOfTheItemsClass) {
    const ItemDataBox& items = GameDbTest::ItemBox();
    ItemOptionBlock block{};
    // The value is written little-endian with the width of the item's class. Class 0 takes one
    // byte, so 0x1234 leaves only 0x34 at offset 0 and offset 1 stays 0.
    EXPECT_TRUE(BulkCreateRun::SetFirstOptionValue(items, ItemOfClass(0), block, 0x1234));
    EXPECT_EQ(block[0], 0x34);
    EXPECT_EQ(block[1], 0);
    // For class 21, 0x5678 as 16 bits puts 0x56 at offset 1 and leaves offset 2 at 0.
    EXPECT_TRUE(BulkCreateRun::SetFirstOptionValue(items, ItemOfClass(21), block, 0x5678));
    EXPECT_EQ(block[1], 0x56);
    EXPECT_EQ(block[2], 0);
    // For class 24 the value is 32 bits wide, so the top byte 0x01 of 0x01020304 lands at offset
    // 3.
    EXPECT_TRUE(BulkCreateRun::SetFirstOptionValue(items, ItemOfClass(24), block, 0x01020304));
    EXPECT_EQ(block[3], 0x01);
    block = {};
    // A class with no first option, and an id that names no item, are both refused and leave the
    // block untouched.
    EXPECT_FALSE(BulkCreateRun::SetFirstOptionValue(items, ItemOfClass(4), block, 9));
    EXPECT_FALSE(BulkCreateRun::SetFirstOptionValue(items, 70000, block, 9));
    EXPECT_EQ(block, ItemOptionBlock{});
}

TEST_F(BulkRun, ACreateRowThatFailsPartWayLeavesNoTrace) {
    const std::string account = DbTest::UniqueName("ba"), nobody = DbTest::UniqueName("nobody");
    const std::string failing = DbTest::UniqueName("bc"), after = DbTest::UniqueName("bc");
    const std::string giant = DbTest::UniqueName("bc");
    // The rows are: class 5, which writes an item and then fails on its skill; class 6, whose
    // start value is too wide; a character of an account that is not in the book; and a class 2
    // character after them. Only the last two of the four end up created.
    ReadBulkBook("failing.xls",
                 {{"total", "1", "4", "0", "0"},
                  {"acc", account, "pw", "n", "0"},
                  CharCells(account, failing, 5, 0),
                  CharCells(account, giant, 6, 2),
                  CharCells(nobody, "never", 2, 0),
                  CharCells(account, after, 2, 1),
                  {"eof"}},
                 book, lines);
    ASSERT_EQ(book.characters.size(), 4u);
    BulkCreateRun run = Run();
    run.Create(true, true);
    run.EndCreate();
    EXPECT_EQ(run.CharactersCreated(), 2);
    EXPECT_TRUE(
        Shows("FAIL - Create Character - Set Base Skill. " + account + ", " + failing + ", 70000"));
    // The character of the account that is not in the book fails at the user number lookup, and
    // the run goes on to the next row.
    EXPECT_TRUE(Shows("FAIL - Create Character " + nobody + " - never(Get UserNo.)."));
    // Its item was written before the skill failed: it went with the row. The line gives the
    // key's low half, then its high half.
    std::uint64_t madeKey = 0;
    for (const std::string& line : lines.Lines()) {
        unsigned low = 0, high = 0;
        // For example, low 5 and high 1 give the key 0x100000005. The last matching line is kept.
        if (std::sscanf(line.c_str(), "OK - New item key %u, %u.", &low, &high) == 2)
            madeKey = std::uint64_t{high} << 32 | low;
    }
    ASSERT_NE(madeKey, 0u);
    // The item is gone from the database even though its line was shown, because it was undone
    // together with its row.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM tItem WHERE nItemKey = " + std::to_string(madeKey)), 0);
    EXPECT_EQ(CharNo(failing), 0);
    // The start value is cut to its field's 16 bits.
    EXPECT_EQ(Query("SELECT nHP FROM tCharacter WHERE nCharNo = " + std::to_string(CharNo(giant))),
              70000 & 0xFFFF);
    EXPECT_GT(CharNo(after), 0);
    const std::string written = Report();
    // In the report the fields are separated by " \t", where the message line uses ", ".
    EXPECT_NE(written.find("\r\nFAIL - Create Character - Set Base Skill. \t" + account + " \t" +
                           failing + " \t70000"),
              std::string::npos);
    EXPECT_NE(written.find("FAIL - Create Accounts of 0 and Characters of 2."), std::string::npos);
}

TEST_F(BulkRun, ModifyRenamesAndRelevelsTheCharacterOfTheWholeId) {
    // A character whose 16-character ID begins another's: a look-up by the first 16
    // characters of the other's ID would find it.
    const std::string stem = (DbTest::UniqueName("m") + std::string(16, 'x')).substr(0, 16);
    const std::uint32_t first = GameDbTest::NewCharacter(world);
    const std::uint32_t second = GameDbTest::NewCharacter(world);
    ASSERT_TRUE(world.character.p_Char_ChangeID(world, first, stem));
    // The second character's ID is 17 characters long and begins with the first one's whole ID.
    ASSERT_TRUE(world.character.p_Char_ChangeID(world, second, stem + "B"));
    const std::string renamed = DbTest::UniqueName("mn");
    ReadBulkBook("modify.xls",
                 {{"total", "0", "0", "0", "2"},
                  {"modify", stem + "B", renamed, "20", "0", "2600000000", "3"},
                  {"modify", stem + "C", "never", "20", "1", "1", "0"},
                  {"eof"}},
                 book, lines);
    ASSERT_EQ(book.modifies.size(), 2u);
    BulkCreateRun run = Run();
    run.Modify();
    EXPECT_EQ(run.CharactersModified(), 1);
    // Only the character with the whole ID is renamed. The one whose ID is the 16-character stem
    // keeps it.
    EXPECT_EQ(CharNo(renamed), second);
    EXPECT_EQ(CharNo(stem), first);
    const std::string of = " FROM tCharacter WHERE nCharNo = " + std::to_string(second);
    EXPECT_EQ(Query("SELECT nLevel" + of), 20);
    EXPECT_EQ(Query("SELECT nExp" + of), 2000);  // level 20 of the table
    EXPECT_EQ(Query("SELECT nMoney" + of), 2600000000);
    EXPECT_EQ(Query("SELECT nAdminLevel" + of), 3);
    // This message line starts with "\r\n".
    EXPECT_TRUE(Shows("\r\nFAIL - Modify Character - Cannot Find Data, " + stem + "C"));
    EXPECT_TRUE(Shows("SUCCESS - Modify Characters of 1."));
    const std::string written = Report();
    EXPECT_NE(written.find("SUCCESS - Get Characters of 2 for Modify\r\n"), std::string::npos);
    EXPECT_NE(written.find("\r\n\r\nFAIL - Modify Characters of 1.\r\n\r\n"), std::string::npos);
}

TEST_F(BulkRun, AModifyRowThatFailsPartWayKeepsItsCharacterAsItWas) {
    const std::uint32_t charNo = GameDbTest::NewCharacter(world);
    const std::string old = DbTest::UniqueName("mo"), renamed = DbTest::UniqueName("mn");
    ASSERT_TRUE(world.character.p_Char_ChangeID(world, charNo, old));
    ASSERT_TRUE(world.character.p_Char_SetLevelExp(world, charNo, 7, 700));
    // The database refuses an experience beyond its column, after the ID has been changed (a
    // row no workbook gives, since the scan keeps experience within it).
    book.modifies.push_back({old, renamed, 30, -1, 12345, 1});
    BulkCreateRun run = Run();
    run.Modify();

    EXPECT_EQ(run.CharactersModified(), 0);
    EXPECT_TRUE(Shows("\r\nFAIL - Modify Character - Set Level Exp, " + renamed));
    // The rename done before the failing step is undone, so the old ID still finds the character
    // and the new ID finds nothing.
    EXPECT_EQ(CharNo(old), charNo);
    EXPECT_EQ(CharNo(renamed), 0);
    const std::string of = " FROM tCharacter WHERE nCharNo = " + std::to_string(charNo);
    EXPECT_EQ(Query("SELECT nLevel" + of), 7);
    EXPECT_EQ(Query("SELECT nExp" + of), 700);
    EXPECT_NE(Report().find("\r\nFAIL - Modify Character - Set Level Exp, " + renamed),
              std::string::npos);
}

TEST(BulkReport, AFileThatCannotBeWrittenIsReported) {
    BulkReportFile report;
    // Open fails when the folder does not exist, and Close then reports failure too.
    EXPECT_FALSE(report.Open("/nonexistent-folder/createaccerror.csv"));
    EXPECT_FALSE(report.Close());
    // The disk is full: the writes fail when they reach it.
    ASSERT_TRUE(report.Open("/dev/full"));
    // 100000 bytes is more than any ordinary stream buffer, so the failed writes surface at Close
    // at the latest.
    report.Write(std::string(100000, 'x'));
    EXPECT_FALSE(report.Close());
}

}  // namespace
