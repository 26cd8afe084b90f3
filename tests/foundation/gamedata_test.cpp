// Game data tables: the load sequence, the look-ups, the item and monster boxes and the
// skill chains.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/bytecursor.h"
#include "foundation/data/gamedatatables.h"
#include "foundation/msglist.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/gameinstallation.h"

namespace {

// Each record starts with its id as a little-endian 16-bit value; this lists those ids in the
// order the records came.
std::vector<std::uint16_t> Ids(const std::vector<const std::uint8_t*>& records) {
    std::vector<std::uint16_t> ids;
    for (const std::uint8_t* record : records) ids.push_back(ReadU16le(record));
    return ids;
}

// Loads the generated installation with its folder as the working directory. It checks the order
// and wording of each table's success line, then the look-ups built from the loaded tables.
TEST(LoadGameData, LoadsTheGeneratedInstallationAndLooksUpNames) {
    GameInstallation installation;
    CurrentDir in(installation.Dir());
    MsgLineStore messages;
    EXPECT_EQ(LoadGameData(messages), 1);
    EXPECT_EQ(
        messages.Lines(),
        (std::vector<std::string>{
            "OK - 'CharacterTitleData.tvd' Read.", "OK - 'QuestDialog.tvd' Read.",
            "OK - 'QuestData.tvd' Read.", "OK - 'ItemInfo.tvd' Read.", "OK - 'MobInfo.tvd' Read.",
            "OK - 'ActiveSkill.tvd' Read.", "OK - 'PassiveSkill.tvd' Read.",
            "OK - 'PassiveSkillView.tvd' Read.", "OK - 'KingdomQuest.tvd' Read",
            "OK - 'ClassName.tvd' Read", "OK - 'RaceNameInfo.tvd' Read", "OK - 'MapInfo.tvd' Read",
            "OK - 'Data/ItemShopView.tvd' Read", "OK - 'Data/ItemViewInfo.tvd' Read",
            "OK - 'Data/ChargedEffect.tvd' Read"}));

    // Unknown skill, map, goods and mob ids give fixed fallback texts, most with the id in
    // parentheses, such as "?-SKILL(999)". The title, ability-state and charged-effect look-ups
    // give an empty text or an empty optional instead.
    EXPECT_EQ(GetSkillText(30), "Active Shared30(30)");
    EXPECT_EQ(GetSkillText(5), "Passive Toughness01(5)");
    EXPECT_EQ(GetSkillText(999), "?-SKILL(999)");
    // GetCharacterTitleName takes two numbers; (2, 4) and (60, 0) find no name and give an empty
    // text.
    EXPECT_EQ(GetCharacterTitleName(2, 3), "Grand Crafter");
    EXPECT_EQ(GetCharacterTitleName(2, 4), "");
    EXPECT_EQ(GetCharacterTitleName(3, 0), "Duellist");
    EXPECT_EQ(GetCharacterTitleName(59, 3), "Master Veteran");
    EXPECT_EQ(GetCharacterTitleName(60, 0), "");
    EXPECT_EQ(g_CharacterTitleTable.GetTitleValue(0, 1), 100u);
    EXPECT_EQ(GetMapName(2), "Elderine");
    EXPECT_EQ(GetMapName(77), "UNKNWONED_MAP_ID");
    EXPECT_EQ(GetGoodsText(1002), "Premium Hat (30 days)(1002)");
    EXPECT_EQ(GetGoodsText(5), "Unknowned goods No(5)");
    EXPECT_EQ(GetMobText(20), "\xED\x86\xA0\xEB\x81\xBC(20)");
    EXPECT_EQ(GetMobText(99), "?-MOB(99)");
    EXPECT_EQ(GetAbStateName(2), "Stun");
    EXPECT_EQ(GetAbStateName(5), std::nullopt);
    EXPECT_EQ(GetChargedEffectName(1), "Experience +50% for one hour");
    EXPECT_EQ(GetChargedEffectName(9), std::nullopt);
    EXPECT_EQ(GetChargedEffectName(4), std::nullopt);
    ASSERT_NE(g_pQuestDataBox, nullptr);
    EXPECT_EQ(g_pQuestDataBox->GetQuestTitle(2), "Wolves at the Gate");
    EXPECT_EQ(g_pQuestDataBox->GetQuestTitle(9), "");
    EXPECT_EQ(g_pQuestDataBox->GetQuest(3)->blockSizes[1], 12);

    // The option bytes are read little-endian at the width of the item's class: two bytes give
    // 0x1234, one gives 0x34 and four give 0x00011234.
    const std::uint8_t options[] = {0x34, 0x12, 0x01, 0x00};
    EXPECT_EQ(GetItemCountByClass(8, options, 4), 0x1234u);    // class 1: u16
    EXPECT_EQ(GetItemCountByClass(10, options, 4), 0x34u);     // class 0: u8
    EXPECT_EQ(GetItemCountByClass(15, options, 4), 0x11234u);  // class 24: u32
    EXPECT_EQ(GetItemCountByClass(1, options, 4), 1u);         // a weapon counts one
    EXPECT_EQ(GetItemCountByClass(999, options, 4), 0u);
    // A class that needs four bytes gets 0 when only two are given, and so does an unknown item.
    EXPECT_EQ(GetItemCountByClass(15, options, 2), 0u);
    EXPECT_EQ(g_ItemDataBox.idb_ItemIDByName("LongSword"), 2);
    EXPECT_EQ(g_MobDataBox.mdb_MobIDByName("\xED\x86\xA0\xEB\x81\xBC"), 20);
    EXPECT_EQ(g_MobDataBox.mdb_MobIDByName("Nobody"), 0xFFFF);

    std::vector<const std::uint8_t*> chain;
    // From skill 1 the higher levels are 2 then 3, and from skill 3 the lower levels are 2 then 1.
    // Passive skill 3 has no lower chain, so that call returns false.
    EXPECT_TRUE(g_SkillTables.GetActiveSkillHigherLevels(1, chain));
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2, 3}));
    chain.clear();
    EXPECT_TRUE(g_SkillTables.GetActiveSkillLowerLevels(3, chain));
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2, 1}));
    EXPECT_FALSE(g_SkillTables.GetPassiveSkillLowerLevels(3, chain));

    // After FreeQuestData the global quest box pointer is null.
    FreeQuestData();
    EXPECT_EQ(g_pQuestDataBox, nullptr);
}

TEST(LoadGameData, FallsBackPastFailedTablesAndReportsNoSuccessAfterAFailure) {
    GameInstallation installation;
    namespace fs = std::filesystem;
    // Data moves under console, which becomes the working folder. ItemInfo there is overwritten
    // with a MobInfo copy, while a good item table sits in server/9data/TORVANE. QuestData and
    // MapInfo each lose their last byte.
    const fs::path root = installation.Dir();
    fs::create_directories(root / "console");
    fs::rename(root / "Data", root / "console/Data");
    fs::create_directories(root / "server/9data/TORVANE");
    // A Data table of the wrong kind: the server folder's copy is used instead.
    fs::copy_file(root / "console/Data/ItemInfo.tvd", root / "server/9data/TORVANE/iteminfo.TVD");
    fs::copy_file(root / "console/Data/MobInfo.tvd", root / "console/Data/ItemInfo.tvd",
                  fs::copy_options::overwrite_existing);
    // Quest data that claims more quests than it holds.
    std::string quests = installation.Path("console/Data/QuestData.tvd");
    fs::resize_file(quests, fs::file_size(quests) - 1);
    const std::string maps = installation.Path("console/Data/MapInfo.tvd");
    fs::resize_file(maps, fs::file_size(maps) - 1);

    CurrentDir in((root / "console").string());
    MsgLineStore messages;
    LoadGameData(messages);
    const std::vector<std::string> lines = messages.Lines();
    auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The item box still loads from the server folder's copy, as ShortSword is found with id 1.
    EXPECT_TRUE(g_ItemDataBox.idb_IsLoaded());
    EXPECT_EQ(g_ItemDataBox.idb_ItemIDByName("ShortSword"), 1);
    EXPECT_TRUE(has("ERROR - 'QuestData.tvd' Read."));
    EXPECT_FALSE(has("OK - 'QuestData.tvd' Read."));
    // A failed quest load still leaves a quest box, with nothing in it. The failed map table
    // leaves every map name on the fallback text.
    EXPECT_EQ(g_pQuestDataBox->Count(), 0);
    EXPECT_EQ(g_pQuestDataBox->GetQuest(1), nullptr);
    EXPECT_TRUE(has("ERROR - 'MapInfo.tvd' Read"));
    EXPECT_FALSE(has("OK - 'MapInfo.tvd' Read"));
    EXPECT_EQ(GetMapName(1), "UNKNWONED_MAP_ID");
}

class DataBoxes : public ::testing::Test {
protected:
    // Writes a table of the given ids and names built with TvdBuilder(50629, 380) and returns its
    // path.
    std::string Items(std::initializer_list<std::pair<std::uint16_t, const char*>> items) {
        TvdBuilder builder(50629, 380);
        for (auto [id, name] : items) builder.Add(id, name);
        return dir.Write("items.tvd", builder.Bytes());
    }
    TempDir dir;
};

TEST_F(DataBoxes, ItemBoxIndexesIdsAndNames) {
    ItemDataBox box;
    // Before any load, every index gives null and every name gives 0xFFFF.
    EXPECT_EQ(box[1], nullptr);
    EXPECT_EQ(box.idb_ItemIDByName("Sword"), 0xFFFF);
    ASSERT_TRUE(box.idb_LoadItemInfo(
        Items({{1, "Sword"}, {5, "SwordOfFire"}, {7, "Twin"}, {6, "Twin"}, {8, "Twin"}})));
    ASSERT_TRUE(box.idb_IsLoaded());
    ASSERT_NE(box[5], nullptr);
    EXPECT_EQ(ReadU16le(box[5]->data), 5);
    EXPECT_EQ(box[2], nullptr);
    EXPECT_EQ(box[9], nullptr);
    EXPECT_EQ(box.idb_ItemIDByName("Sword"), 1);
    EXPECT_EQ(box.idb_ItemIDByName("Swo"), 0xFFFF);
    EXPECT_EQ(box.idb_ItemIDByName("sword"), 0xFFFF);
    // Three records share the name Twin, and the look-up answers 8, which is both the last of them
    // in the file and the highest id. Names must match whole and in case.
    EXPECT_EQ(box.idb_ItemIDByName("Twin"), 8);
    // Ids 99 and 100 lie past the highest loaded id, 8, and their entries compare equal.
    EXPECT_EQ(box.ItemInfo()[99], box.ItemInfo()[100]);

    // A failed reload leaves nothing pointing into the overwritten image.
    dir.Write("items.tvd", TvdBuilder(1, 380).Add(1, "Sword").Bytes());
    // A table built with 1 in place of 50629 is refused, and the refused reload also clears the
    // earlier one: no record or name is found afterwards. A missing file loads nothing either.
    EXPECT_FALSE(box.idb_LoadItemInfo(dir.Path("items.tvd")));
    EXPECT_FALSE(box.idb_IsLoaded());
    EXPECT_EQ(box[1], nullptr);
    EXPECT_EQ(box.idb_ItemIDByName("Sword"), 0xFFFF);
    EXPECT_FALSE(box.idb_LoadIfExists(dir.Path("none.tvd")));
}

TEST_F(DataBoxes, MobBoxReachesItsHighestId) {
    TvdBuilder builder(1234, 108);
    builder.Add(3, "Bat").Add(9, "Bear");
    MobDataBox box(-1);
    ASSERT_TRUE(box.mdb_LoadMobInfo(dir.Write("mobs.tvd", builder.Bytes())));
    // Ids reach the highest in the file, 9. Id 10, past it, and id 4, a gap between 3 and 9, give
    // null.
    EXPECT_EQ(box.HighestId(), 9u);
    EXPECT_NE(box[9], nullptr);
    EXPECT_EQ(box[10], nullptr);
    EXPECT_EQ(box[4], nullptr);
    EXPECT_EQ(box.mdb_MobIDByName("Bear"), 9);
    EXPECT_EQ(box.mdb_MobIDByName("bear"), 0xFFFF);
}

// An active skill record: id, name at 2 and link name at 114.
std::string Skill(std::uint16_t id, const std::string& name, const std::string& link) {
    std::string record(640, '\0');
    // Only the low byte of the id is written, so ids here stay under 256; the zero bytes around
    // them end the name and the link.
    record[0] = static_cast<char>(id);
    record.replace(2, name.size(), name);
    record.replace(114, link.size(), link);
    return record;
}

TEST_F(DataBoxes, SkillChainsFollowTableOrderAndStopInACircle) {
    TvdBuilder ordered(130848, 640), swapped(130848, 640), circle(130848, 640);
    ordered.AddRaw(Skill(1, "A", "")).AddRaw(Skill(2, "B", "A")).AddRaw(Skill(3, "C", "B"));
    swapped.AddRaw(Skill(1, "A", "")).AddRaw(Skill(3, "C", "B")).AddRaw(Skill(2, "B", "A"));
    circle.AddRaw(Skill(1, "A", "B")).AddRaw(Skill(2, "B", "A"));
    // A skill whose link name is another skill's name is that skill's next higher level.
    SkillTable table(SkillTables::kActiveSkill);
    std::vector<const std::uint8_t*> chain;

    ASSERT_TRUE(table.Load(dir.Write("a.tvd", ordered.Bytes())));
    table.HigherLevels(1, chain);
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2, 3}));
    chain.clear();
    table.LowerLevels(3, chain);
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2, 1}));

    ASSERT_TRUE(table.Load(dir.Write("b.tvd", swapped.Bytes())));
    chain.clear();
    // With C ahead of B in the table, the chain from A stops at B: the skill linking to B is not
    // found when it comes before B.
    table.HigherLevels(1, chain);
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2}));

    ASSERT_TRUE(table.Load(dir.Write("c.tvd", circle.Bytes())));
    chain.clear();
    // A and B link to each other. The lower chain from A yields B and stops instead of going
    // round, and an id not in the table gives false.
    EXPECT_TRUE(table.LowerLevels(1, chain));
    EXPECT_EQ(Ids(chain), (std::vector<std::uint16_t>{2}));
    EXPECT_FALSE(table.LowerLevels(7, chain));
}

TEST_F(DataBoxes, QuestDataStatusTellsWhyALoadFailed) {
    // Builds a quest file the way the loader reads it. A 4-byte header holds the version 2 and the
    // quest count 1 as 16-bit values. Each quest then has a 592-byte fixed part, with its id at
    // byte 4 and its block size at byte 568, followed by the block bytes, here "abc".
    std::string fixed(592, '\0');
    fixed[4] = 7;    // quest id
    fixed[568] = 3;  // one block of three bytes
    const std::string one = std::string("\2\0\1\0", 4) + fixed + "abc";
    struct Case {
        const char* name;
        std::string bytes;
        QuestDataBox::Status status;
    } cases[] = {
        {"header cut short", std::string("\2", 1), QuestDataBox::kNoHeader},
        {"another version", std::string("\3\0\0\0", 4), QuestDataBox::kBadVersion},
        {"a block past the end", one.substr(0, one.size() - 1), QuestDataBox::kNoBody},
        {"more quests than the file holds", std::string("\2\0\2\0", 4) + fixed + "abc",
         QuestDataBox::kNoBody},
        {"one quest", one, QuestDataBox::kLoaded},
    };
    TvdFile dialogs;
    for (const Case& c : cases) {
        // Each case gets a fresh box, and quest 7 can be found only after a kLoaded result.
        QuestDataBox box(dialogs);
        EXPECT_EQ(box.Load(dir.Write("q.tvd", c.bytes)), c.status == QuestDataBox::kLoaded)
            << c.name;
        EXPECT_EQ(box.GetStatus(), c.status) << c.name;
        EXPECT_EQ(box.GetQuest(7) != nullptr, c.status == QuestDataBox::kLoaded) << c.name;
    }
    QuestDataBox box(dialogs);
    // A missing file gives kNotOpened.
    EXPECT_FALSE(box.Load(dir.Path("none.tvd")));
    EXPECT_EQ(box.GetStatus(), QuestDataBox::kNotOpened);
}

TEST(CopyName16, CutsTildePaddingAndNeverSplitsACharacter) {
    char name[16];
    // The trailing tilde padding is cut off.
    EXPECT_TRUE(CopyName16(name, "Hero~~~~~~~~~~~~"));
    EXPECT_STREQ(name, "Hero");
    char wide[17] = "abcdefghijklmno\xB0";
    char out[16];
    // The sixteenth byte is above 0x7F, so it is dropped: 15 bytes are kept and byte 15 becomes
    // the terminator.
    EXPECT_TRUE(CopyName16(out, wide));
    EXPECT_EQ(std::string(out, 15), "abcdefghijklmno");
    EXPECT_EQ(out[15], '\0');
    char same[17] = "Me~~~~~~~~~~~~~~";
    // Source and destination may be the same buffer.
    EXPECT_TRUE(CopyName16(same, same));
    EXPECT_STREQ(same, "Me");
    // A null on either side gives false.
    EXPECT_FALSE(CopyName16(nullptr, "x"));
    EXPECT_FALSE(CopyName16(name, nullptr));
}

}  // namespace
