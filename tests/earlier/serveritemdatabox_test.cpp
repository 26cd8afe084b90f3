// The game server's item tables: a consistent set loads with its index, names and special
// items; every inconsistency writes its assertion line and ends the process with a failure code.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "earlier/server/itemdatabox.h"
#include "foundation/bytecursor.h"
#include "tests/earlier/serverdata.h"

namespace {

using Earlier::ItemDataBox;
using serverdata::Record;

// The ids follow this order: WriteGoodTables gives name i the id 100 + i, so Cen is 100, Roar
// (index 13) is 113 and KQ_SoulCrystal is 117. SpecialID checks expect slot 0 to be Cen, slot 1 to
// be empty and slots 2 to 18 to be the other seventeen names in turn.
const std::vector<std::string> kSpecialNames = {"Cen",
                                                "SilverWings",
                                                "PresentBox",
                                                "FreeStatusReloadAll",
                                                "SkillReloadbundleAll",
                                                "FreeStatusReloadOne",
                                                "SkillReloadbundleOne",
                                                "LicenseClear",
                                                "House_MushRoom",
                                                "HPMPotion1",
                                                "HPMPotion2",
                                                "SPMPotion1",
                                                "SPMPotion2",
                                                "Roar",
                                                "GoddessWing",
                                                "MemoryFeather",
                                                "WingStone01_1",
                                                "KQ_SoulCrystal"};

// An ItemInfo record is 290 bytes: a u16 id at offset 0 and the item name from offset 2. The first
// test reads the name back at itemInfo + 2.
Record Info(std::uint16_t id, const std::string& name) {
    return Record(290).U16(0, id).Text(2, name);
}
// An ItemInfoServer record is 161 bytes, with only its u32 id set.
Record Server(std::uint32_t id) { return Record(161).U32(0, id); }
// A GradeItemOption record is 58 bytes that name their item. The loader turns the name into an id
// through idb_MakeSpecialID, so an unknown name is fatal.
Record Grade(const std::string& name) { return Record(58).Text(0, name); }

class ServerItemData : public serverdata::ServerDataTest {
protected:
    // Every special item (ids 100 upwards in name order) and "Sword" with id 7.
    void WriteGoodTables() {
        for (std::size_t i = 0; i < kSpecialNames.size(); ++i) {
            const auto id = static_cast<std::uint16_t>(100 + i);
            infos.push_back(Info(id, kSpecialNames[i]));
            servers.push_back(Server(id));
        }
        // Sword comes last even though its id is lower than the others. The loader only requires
        // the two tables to list ids in the same order, not ascending order, and the index still
        // spans 0..117.
        infos.push_back(Info(7, "Sword"));
        servers.push_back(Server(7));
        // Roar gets a grade entry, so the missing-Roar test must drop it first. Otherwise the
        // grade lookup would fail before the special-item lookup.
        grades = {Grade("Sword"), Grade("Roar")};
        WriteAll();
    }
    // Rewrites all three tables from the current vectors, so a test can change one vector and call
    // this again.
    void WriteAll() {
        WriteTable("ItemInfo.tvd", 40328, 290, infos);
        WriteTable("ItemInfoServer.tvd", 5877, 161, servers);
        WriteTable("GradeItemOption.tvd", 469, 58, grades);
    }
    // The load runs in a death-test child process. AssertLines must see what that child wrote, and
    // it keeps lines from earlier runs in the same test.
    void ExpectFatal(const std::vector<std::string>& lines) {
        EXPECT_EXIT(ItemDataBox().idb_Load(), testing::ExitedWithCode(EXIT_FAILURE), "");
        EXPECT_EQ(AssertLines(), lines);
    }

    std::vector<Record> infos, servers, grades;
};

TEST_F(ServerItemData, AConsistentSetLoadsWithItsIndexNamesAndSpecialItems) {
    WriteGoodTables();
    ItemDataBox box;
    box.idb_Load();

    EXPECT_EQ(box.RecordCount(), 19);
    // 118 is the highest id, 117, plus one.
    EXPECT_EQ(box.IndexSize(), 118u);
    ASSERT_NE(box[7], nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(box[7]->itemInfo + 2)), "Sword");
    EXPECT_EQ(ReadU32le(box[7]->itemInfoServer), 7u);
    EXPECT_NE(box[7]->gradeItemOption, nullptr);
    // Cen has no grade record, so its entry exists but its grade pointer stays null.
    EXPECT_EQ(box[100]->gradeItemOption, nullptr);
    // Id 8 lies inside the index but has no record: it gives an entry whose table pointers are
    // null, while an id past the index gives no entry at all.
    EXPECT_EQ(box[8]->itemInfo, nullptr);
    EXPECT_EQ(box[118], nullptr);

    EXPECT_EQ(box.SpecialID(0), 100);  // Cen
    EXPECT_EQ(box.SpecialID(1), ItemDataBox::kNoItem);
    EXPECT_EQ(box.SpecialID(2), 101);   // SilverWings
    EXPECT_EQ(box.SpecialID(18), 117);  // KQ_SoulCrystal
    // Lookup by name covers every loaded item, not only the special ones.
    EXPECT_EQ(box.idb_MakeSpecialID("Sword"), 7);
    EXPECT_TRUE(AssertLines().empty());
}

TEST_F(ServerItemData, IdsInAnotherOrderEndTheLoadAtTheFirstDifferingRecord) {
    WriteGoodTables();
    // Position 3 now pairs ItemInfo id 103 with server id 105. The message names the ItemInfo id
    // of that first mismatch.
    std::swap(servers[3], servers[5]);
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_Load : Order not match[103]"});
}

TEST_F(ServerItemData, CountsThatDifferEndTheLoadNamingTheFirstDifferingPair) {
    WriteGoodTables();
    // Dropping id 102 leaves 19 against 18 records. The first unequal pair is at position 2, where
    // 102 meets 103, and that pair appears in the Diff line.
    servers.erase(servers.begin() + 2);
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_Load : DataNumber not match[0]", "Diff : [102/103]"});
}

TEST_F(ServerItemData, CountsThatDifferEndTheLoadEvenWhenEveryCommonPairAgrees) {
    WriteGoodTables();
    // Removing Sword's server record leaves all 18 common pairs equal, so only the count line is
    // written and there is no Diff line.
    servers.pop_back();
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_Load : DataNumber not match[0]"});
}

TEST_F(ServerItemData, AGradeOptionNamingAnUnknownItemEndsTheLoad) {
    WriteGoodTables();
    grades.push_back(Grade("Nothing"));
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_MakeSpecialID : Wrong Item Id[Nothing]"});
}

TEST_F(ServerItemData, DuplicatesEndTheLoad) {
    WriteGoodTables();
    grades.push_back(Grade("Sword"));
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_Load(GradeItemOption) : Duplicate Item handle[Sword]"});

    // The duplicate grade is still present, yet this run adds only the id line. The duplicate-id
    // check therefore ends the load before the grade table is read, and the first expected line is
    // left over from the previous run.
    infos.push_back(Info(7, "Sword2"));
    servers.push_back(Server(7));
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_Load(GradeItemOption) : Duplicate Item handle[Sword]",
                 "ItemDataBox::idb_Load : Duplicate Item handle[7]"});
}

TEST_F(ServerItemData, AMissingSpecialItemEndsTheLoad) {
    WriteGoodTables();
    // Id 113 keeps its place but loses the name Roar. Its grade entry is popped so the grade table
    // does not fail first.
    infos[13] = Info(113, "NotRoar");
    grades.pop_back();
    WriteAll();
    ExpectFatal({"ItemDataBox::idb_MakeSpecialID : Wrong Item Id[Roar]"});
}

TEST_F(ServerItemData, AMissingOrForeignTableEndsTheLoad) {
    WriteGoodTables();
    // The same records under a different format key are refused as a read failure.
    WriteTable("ItemInfoServer.tvd", 5878, 161, servers);
    ExpectFatal({"BinaryDataBox<T>::bdb_ReadData : readfail[../9Data/Torvane/ItemInfoServer.tvd]"});

    // The server table still has the wrong key, yet the last line names ItemInfo, which is read
    // first. The earlier line remains, so only back() is checked.
    std::filesystem::remove("../9Data/Torvane/ItemInfo.tvd");
    EXPECT_EXIT(ItemDataBox().idb_Load(), testing::ExitedWithCode(EXIT_FAILURE), "");
    EXPECT_EQ(AssertLines().back(),
              "BinaryDataBox<T>::bdb_ReadData : readfail[../9Data/Torvane/ItemInfo.tvd]");
}

}  // namespace
