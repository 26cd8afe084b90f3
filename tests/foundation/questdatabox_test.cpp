// Quest data written back to disk and read by position.
#include "foundation/data/questdatabox.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/bytecursor.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gameinstallation.h"

namespace {

// A quest: its fixed part with the id and the three block sizes, then the blocks in the order
// of the sizes at 568, 572 and 570.
std::string Quest(std::uint16_t id, const std::string& first, const std::string& second,
                  const std::string& third) {
    // 592 bytes of fixed part, left zero except for the fields put16 writes.
    std::string fixed(592, '\0');
    // Writes the low 16 bits, low byte first.
    const auto put16 = [&](std::size_t at, std::size_t value) {
        fixed[at] = static_cast<char>(value & 0xFF);
        fixed[at + 1] = static_cast<char>(value >> 8);
    };
    // The first word is the quest's whole size: for quest 9 below, 592 + 0 + 300 + 1 = 893.
    put16(0, 592 + first.size() + second.size() + third.size());
    put16(4, id);
    put16(568, first.size());
    put16(570, second.size());
    put16(572, third.size());
    return fixed + first + third + second;
}

class QuestDataSave : public ::testing::Test {
protected:
    TempDir dir;
    TvdFile dialogs;
    QuestDataBox box{dialogs};
};

TEST_F(QuestDataSave, WritesTheQuestsBackAsTheyWereRead) {
    // The file starts with two 16-bit words; the second matches the number of quests that follow,
    // 2 here and 3 in the failing-save test.
    const std::string file = std::string("\2\0\2\0", 4) + Quest(7, "first", "22", "third block") +
                             Quest(9, "", std::string(300, 'x'), "z");
    ASSERT_TRUE(box.Load(dir.Write("QuestData.tvd", file)));
    const std::string saved = dir.Path("copy/QuestData.tvd");
    ASSERT_TRUE(box.Save(saved));
    // Save must give back the loaded bytes exactly, block order and sizes included.
    EXPECT_EQ(ReadBytes(saved), file);

    QuestDataBox again(dialogs);
    ASSERT_TRUE(again.Load(saved));
    // GetRecordAt counts from 0, so 1 is the quest with id 9 and 2 is past the end.
    ASSERT_NE(again.GetRecordAt(1), nullptr);
    EXPECT_EQ(ReadU16le(again.GetRecordAt(1)->fixed + 4), 9);
    EXPECT_EQ(again.GetRecordAt(2), nullptr);
}

TEST_F(QuestDataSave, AnEmptyBoxWritesFourZeroBytes) {
    const std::string saved = dir.Path("QuestData.tvd");
    ASSERT_TRUE(box.Save(saved));
    // With no quests, both leading words are zero and nothing follows them.
    EXPECT_EQ(ReadBytes(saved), std::string(4, '\0'));
    EXPECT_EQ(box.GetRecordAt(0), nullptr);
}

TEST_F(QuestDataSave, ASaveThatFailsPartWayLeavesTheOldFileWhole) {
    std::string file = std::string("\2\0\3\0", 4);
    // Each quest takes 592 + 1 + 1 + 400 = 994 bytes, so the file holds 4 + 3 * 994 = 2986 bytes,
    // and a 1500-byte limit cuts the save off inside the second quest.
    for (std::uint16_t id = 1; id <= 3; ++id) file += Quest(id, "a", "b", std::string(400, 'c'));
    const std::string path = dir.Write("QuestData.tvd", file);
    ASSERT_TRUE(box.Load(path));
    {
        FileSizeLimit limit(1500);
        EXPECT_FALSE(box.Save(path));
    }
    // The old file keeps its bytes and is the only entry in the directory, so the failed save
    // leaves no other file behind.
    EXPECT_EQ(ReadBytes(path), file);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
