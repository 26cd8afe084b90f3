// Data-table files: layout, unscrambling, checks, bounds and digests.
#include "foundation/data/tvdfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "foundation/data/bytesum.h"
#include "foundation/data/datafiledigests.h"
#include "foundation/data/descramble.h"
#include "foundation/data/md5.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/gameinstallation.h"

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(DescrambleBuffer, IsItsOwnInverseForEveryLength) {
    // A fixed seed makes the random data the same on every run. The lengths include 0, 1 and 2 and
    // sit on either side of 36.
    std::mt19937 random(7);
    for (std::size_t length : {0, 1, 2, 35, 36, 1000, 65537}) {
        std::vector<std::uint8_t> plain(length);
        for (auto& byte : plain) byte = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> block = plain;
        DescrambleBuffer(block.data(), block.size());
        // Only blocks longer than 8 bytes are required to change. In every case, applying the
        // function twice must give back the input.
        if (length > 8) {
            EXPECT_NE(block, plain) << length;
        }
        DescrambleBuffer(block.data(), block.size());
        EXPECT_EQ(block, plain) << length;
    }
}

TEST(MD5, DigestsAsLowercaseHex) {
    // Digests come out as 32 lowercase hex characters. Even an empty message has a digest.
    EXPECT_EQ(MD5::Digest("", 0), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5::Digest("abc", 3), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5, MatchesTheReferenceSuiteWholeAndInPieces) {
    // The reference test suite: messages around the 55/56/64-byte padding edges among them.
    const std::string digits = "1234567890";
    std::string eighty;
    // The repeated digits build an 80-byte message.
    for (int i = 0; i < 8; ++i) eighty += digits;
    const std::pair<std::string, const char*> cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {eighty, "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : cases) {
        EXPECT_EQ(MD5::Digest(message.data(), message.size()), digest) << message;
        // Piece sizes of 63, 64 and 65 split data on either side of the 64-byte block. This forces
        // Stream to carry a partial block from one Add call to the next.
        for (std::size_t piece : {1, 3, 63, 64, 65}) {
            MD5::Stream stream;
            for (std::size_t at = 0; at < message.size(); at += piece)
                stream.Add(message.data() + at, std::min(piece, message.size() - at));
            EXPECT_EQ(stream.HexDigest(), digest) << message << " in pieces of " << piece;
        }
    }
}

TEST(WeightedByteSum, AddsEachByteTimesItsPlaceWhereverTheBlockStarts) {
    std::mt19937 random(11);
    std::vector<std::uint8_t> bytes(4133);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    for (std::size_t length : {0, 1, 15, 16, 17, 1024, 4133})
        for (std::uint32_t first : {0u, 7u, 0xFFFFFF00u}) {
            std::uint32_t expected = 0;
            for (std::size_t i = 0; i < length; ++i)
                expected += (first + static_cast<std::uint32_t>(i)) * bytes[i];
            EXPECT_EQ(WeightedByteSum(bytes.data(), length, first), expected)
                << length << " bytes from " << first;
        }
}

TEST(TvdFile, ReadsTheGeneratedTablesPlainAndScrambled) {
    GameInstallation installation;
    TvdFile items, mobs;
    // LoadChecked takes the expected key and record size. The first record's name begins two bytes
    // in, right after its 16-bit ID.
    ASSERT_TRUE(items.LoadChecked(installation.Path("Data/ItemInfo.tvd"), 50629, 380));
    ASSERT_TRUE(mobs.LoadChecked(installation.Path("Data/MobInfo.tvd"), 1234, 108));
    EXPECT_GT(items.RecordCount(), 20u);
    EXPECT_STREQ(reinterpret_cast<const char*>(items.GetRecord(0) + 2), "ShortSword");
    EXPECT_STREQ(reinterpret_cast<const char*>(mobs.GetRecord(0) + 2), "Slime");

    // The scrambled flag covers bytes 36 on: the first 36 bytes are used as stored.
    const std::string stored = ReadBytes(installation.Path("Data/MobInfo.tvd"));
    // The first 36 bytes of the image equal the stored file. The rest differ because the image
    // holds the unscrambled bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mobs.Image()), 36), stored.substr(0, 36));
    EXPECT_NE(std::string(reinterpret_cast<const char*>(mobs.Image()), stored.size()), stored);
    // The digest is taken over the unscrambled image, not over the bytes as stored.
    EXPECT_EQ(mobs.Digest(), MD5::Digest(mobs.Image(), stored.size()));
}

class TvdFileOnDisk : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes, const std::string& name = "t.tvd") {
        // The file is written into the test's temporary directory, and the call answers its path.
        return dir.Write(name, bytes);
    }
    TempDir dir;
};

TEST_F(TvdFileOnDisk, FirstRecordFollowsTheColumnDescriptors) {
    TvdFile table;
    ASSERT_TRUE(table.Load(Write(TvdBuilder(9, 4, 3).Add(77).Bytes())));
    // The header is 52 bytes and each of the 3 column descriptors is 56, which gives 220. The
    // record's 2-byte length field follows, so its data starts at 222.
    EXPECT_EQ(table.GetRecord(0) - table.Image(), 220 + 2);
    EXPECT_EQ(table.GetRecord(1), nullptr);
}

TEST_F(TvdFileOnDisk, WalksRecordsOfDifferentLengths) {
    TvdFile table;
    // Unchecked Load accepts records of different lengths. Each length field counts itself, and
    // GetRecordSize answers the data length without it.
    ASSERT_TRUE(table.Load(Write(TvdBuilder(9, 3)
                                     .AddRaw(std::string("\x01\x00"
                                                         "a",
                                                         3))
                                     .AddRaw(std::string("\x02\x00longer text", 13))
                                     .Bytes())));
    EXPECT_EQ(table.GetRecordSize(0), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.GetRecord(1) + 2), 11),
              "longer text");
    EXPECT_EQ(table.GetRecordSize(1), 13u);
}

TEST_F(TvdFileOnDisk, LoadCheckedRefusesAnotherTableAndKeepsNothing) {
    struct Case {
        const char* name;
        std::uint32_t key, recordSize;
    } cases[] = {{"wrong key", 51, 8},
                 {"record length two bytes off", 50, 10},
                 {"record size larger than the records", 50, 9}};
    // The builder stores 8 + 2 = 10 as the header's record size. Passing 10 must still fail, so
    // the check compares against the record size without its length field.
    const std::string path = Write(TvdBuilder(50, 8).Add(1).Add(2).Bytes());
    for (const Case& c : cases) {
        TvdFile table;
        // A refused file must leave the table unloaded, with no records reachable.
        EXPECT_FALSE(table.LoadChecked(path, c.key, c.recordSize)) << c.name;
        EXPECT_FALSE(table.IsLoaded()) << c.name;
        EXPECT_EQ(table.GetRecord(0), nullptr) << c.name;
    }
    TvdFile table;
    EXPECT_TRUE(table.LoadChecked(path, 50, 8));
}

TEST_F(TvdFileOnDisk, RefusesBrokenFilesWhole) {
    std::string header = TvdBuilder(50, 4).Bytes();
    std::string hugeColumns = header;
    // 0x40000000 columns of 56 bytes each would total 60 GiB. In 32-bit arithmetic that product
    // wraps to exactly 0, so the column count must be checked in a wider type.
    TvdBuilder::Put32(hugeColumns, 48, 0x40000000);
    std::string zeroLength = TvdBuilder(50, 4).Add(1).Bytes();
    // Offset 52 + 56 is the first record's length field when the table has one column.
    zeroLength[52 + 56] = 0;
    zeroLength[52 + 57] = 0;
    std::string longRecord = TvdBuilder(50, 4).Add(1).Add(2).Bytes();
    // Each record takes 2 + 4 bytes, so size - 6 is the last record's length field. Setting it to
    // 100 makes the record run past the end of the file.
    longRecord[longRecord.size() - 6] = 100;
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"shorter than a header", header.substr(0, 30)},
        {"more columns than the file holds", hugeColumns},
        {"more records than the file holds", TvdBuilder(50, 4).Add(1).ClaimCount(3).Bytes()},
        {"a count of four billion", TvdBuilder(50, 4).ClaimCount(0xFFFFFFFF).Bytes()},
        {"a record length below two", zeroLength},
        {"a record running past the end", longRecord},
        {"a scrambled file cut short",
         TvdBuilder(50, 4).Add(1).Add(2).Scrambled().Bytes().substr(0, 52 + 56 + 8)},
    };
    for (const Case& c : cases) {
        TvdFile table;
        // Every broken file is refused whole. Nothing stays loaded, and the count stays at 0.
        EXPECT_FALSE(table.Load(Write(c.bytes))) << c.name;
        EXPECT_FALSE(table.IsLoaded()) << c.name;
        EXPECT_EQ(table.RecordCount(), 0u) << c.name;
        EXPECT_EQ(table.GetRecord(0), nullptr) << c.name;
    }
}

TEST_F(TvdFileOnDisk, AMissingFileLeavesWhatWasLoaded) {
    TvdFile table;
    ASSERT_TRUE(table.Load(Write(TvdBuilder(50, 4).Add(1).Bytes())));
    // Failing to open a file leaves the earlier table loaded and readable.
    EXPECT_FALSE(table.Load(dir.Path("missing.tvd")));
    EXPECT_TRUE(table.IsLoaded());
    EXPECT_NE(table.GetRecord(0), nullptr);
}

TEST_F(TvdFileOnDisk, ReusesItsBufferForSmallerFiles) {
    TvdBuilder small(50, 4), large(50, 4);
    small.Add(1);
    for (int i = 0; i < 100; ++i) large.Add(static_cast<std::uint16_t>(i));
    TvdFile table;
    ASSERT_TRUE(table.Load(Write(small.Bytes(), "small.tvd")));
    // The capacity must grow for the large file. Loading the small file again must reuse the same
    // buffer, seen from the unchanged image pointer.
    const std::size_t smallCapacity = table.ImageCapacity();
    ASSERT_TRUE(table.Load(Write(large.Bytes(), "large.tvd")));
    EXPECT_GT(table.ImageCapacity(), smallCapacity);
    const std::uint8_t* image = table.Image();
    ASSERT_TRUE(table.Load(dir.Path("small.tvd")));
    EXPECT_EQ(table.Image(), image);
    EXPECT_EQ(table.RecordCount(), 1u);
}

// A table of many megabytes is read in slices side by side: each must land where it belongs.
TEST_F(TvdFileOnDisk, ReadsALargeTableWhole) {
    // 20000 records of 1002 bytes each come to over 20 MB, more than the 16 MiB the next assertion
    // requires. Sampling every 997th record checks slices across the whole table.
    TvdBuilder large(50, 1000);
    for (int i = 0; i < 20000; ++i)
        large.Add(static_cast<std::uint16_t>(i), "item " + std::to_string(i));
    const std::string bytes = large.Scrambled().Bytes();
    ASSERT_GT(bytes.size(), std::size_t{16} << 20);
    TvdFile table;
    ASSERT_TRUE(table.Load(Write(bytes)));
    ASSERT_EQ(table.RecordCount(), 20000u);
    for (std::uint32_t i = 0; i < 20000; i += 997)
        EXPECT_EQ(reinterpret_cast<const char*>(table.GetRecord(i) + 2),
                  "item " + std::to_string(i));
    EXPECT_EQ(table.Digest(), MD5::Digest(table.Image(), bytes.size()));
}

TEST_F(TvdFileOnDisk, FindsTheFirstRecordOfAnIdAndForgetsItsIndexOnReload) {
    TvdFile table;
    ASSERT_TRUE(table.Load(
        Write(TvdBuilder(50, 8).Add(5, "first").Add(9).Add(5, "second").Bytes(), "a.tvd")));
    // When an ID appears twice, FindById answers its first record. IDs that are absent, including
    // 0xFFFF, answer nullptr.
    EXPECT_EQ(table.FindById(5), table.GetRecord(0));
    EXPECT_EQ(table.FindById(9), table.GetRecord(1));
    EXPECT_EQ(table.FindById(6), nullptr);
    EXPECT_EQ(table.FindById(0xFFFF), nullptr);
    ASSERT_TRUE(table.Load(Write(TvdBuilder(50, 8).Add(7).Add(5).Bytes(), "b.tvd")));
    // After a reload, lookups use the new file only.
    EXPECT_EQ(table.FindById(5), table.GetRecord(1)) << "the index of the last load is gone";
    EXPECT_EQ(table.FindById(9), nullptr);
    // A table that was never loaded answers nullptr instead of failing.
    EXPECT_EQ(TvdFile().FindById(0), nullptr);
}

TEST_F(TvdFileOnDisk, ShowsEachRecordToTheVisitorAsItIsFound) {
    const std::string path = Write(TvdBuilder(50, 4).Add(1).Add(2).Add(3).Bytes());
    TvdFile table;
    std::vector<std::uint16_t> seen;
    // The visitor is called once per record, in file order, with the data size not counting the
    // length field.
    ASSERT_TRUE(table.LoadChecked(path, 50, 4, [&](const std::uint8_t* record, std::size_t size) {
        EXPECT_EQ(size, 4u);
        seen.push_back(static_cast<std::uint16_t>(record[0] | record[1] << 8));
    }));
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST_F(TvdFileOnDisk, CopyRecords24CopiesNoMoreThanTheTableHolds) {
    TvdBuilder builder(50, 30);
    for (std::uint16_t i = 0; i < 10; ++i) builder.Add(i, "n");
    TvdFile table;
    ASSERT_TRUE(table.Load(Write(builder.Bytes())));
    // The output is filled with 0xEE so that any slot left untouched can be detected.
    std::vector<std::uint8_t> out(64 * 24, 0xEE);
    // With room for 64 records, only the table's 10 are copied, and slot i begins with record i's
    // ID. A limit of 3 copies 3, and an empty table copies none.
    EXPECT_EQ(table.CopyRecords24(out.data(), 64), 10u);
    EXPECT_EQ(out[9 * 24], 9);
    EXPECT_EQ(out[10 * 24], 0xEE);
    EXPECT_EQ(table.CopyRecords24(out.data(), 3), 3u);
    EXPECT_EQ(TvdFile().CopyRecords24(out.data(), 64), 0u);
}

TEST_F(TvdFileOnDisk, SaveWritesTheStoredFormAndLeavesMemoryPlain) {
    for (bool scrambled : {false, true}) {
        TvdBuilder builder(50, 8);
        builder.Add(1, "one").Add(2, "two");
        if (scrambled) builder.Scrambled();
        const std::string stored = builder.Bytes();
        TvdFile table;
        ASSERT_TRUE(table.Load(Write(stored)));
        const std::string plain(reinterpret_cast<const char*>(table.Image()), stored.size());

        // The save path is two directory levels down inside the temporary directory.
        const std::string saved = dir.Path("out/sub/saved.tvd");
        ASSERT_TRUE(table.Save(saved)) << scrambled;
        // The saved file must match the stored bytes, scrambled again when the flag is set. The
        // image in memory stays plain.
        EXPECT_EQ(ReadBytes(saved), stored) << scrambled;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.Image()), stored.size()), plain)
            << scrambled;
        TvdFile again;
        ASSERT_TRUE(again.Load(saved)) << scrambled;
        // Loading the saved file again must give back the same records.
        EXPECT_STREQ(reinterpret_cast<const char*>(again.GetRecord(1) + 2), "two") << scrambled;
    }
}

TEST_F(TvdFileOnDisk, SaveThatFailsPartWayLeavesTheOldTableWhole) {
    TvdBuilder builder(50, 200);
    for (std::uint16_t i = 0; i < 50; ++i) builder.Add(i, "record");
    const std::string stored = builder.Bytes();
    const std::string path = Write(stored);
    TvdFile table;
    ASSERT_TRUE(table.Load(path));
    {
        // The size limit holds only inside this block. At half the file's size, the write fails
        // part way through.
        FileSizeLimit limit(stored.size() / 2);
        EXPECT_FALSE(table.Save(path));
    }
    // The old file is unchanged and the directory holds a single entry, so the failed save left no
    // extra file behind.
    EXPECT_EQ(ReadBytes(path), stored);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "the side file is removed";
    // A table that was never loaded cannot be saved, and the attempt creates no file.
    EXPECT_FALSE(TvdFile().Save(dir.Path("empty.tvd")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("empty.tvd")));
}

TEST(DataFileDigests, RegistersListedTablesByFileName) {
    DataFileDigests registry;
    const std::string digest(32, 'a');
    // Register finds a table's slot from its file name alone, whatever the directory, the slash
    // style or the case. ItemInfo goes to slot 8, MobInfo to 13 and AbState to 0.
    EXPECT_TRUE(registry.Register("Data/ItemInfo.tvd", digest));
    EXPECT_TRUE(registry.At(8).registered);
    EXPECT_EQ(registry.At(8).digest, digest);
    EXPECT_TRUE(registry.Register("../Server/9Data/Torvane/MobInfo.tvd", digest));
    EXPECT_TRUE(registry.At(13).registered);
    EXPECT_TRUE(registry.Register("Data\\AbState.TVD", digest));
    EXPECT_TRUE(registry.At(0).registered);
    EXPECT_EQ(registry.Count(), 3u);
    // This registration returns true but does not raise Count.
    EXPECT_TRUE(registry.Register("Data/QuestDialog.tvd", digest));
    EXPECT_EQ(registry.Count(), 3u);
}

TEST(DataFileDigests, RefusesTheTwentySeventhRegistration) {
    DataFileDigests registry;
    // Twenty-six registrations are accepted even for the same name, and the twenty-seventh is
    // refused. A name outside the list still returns true after that.
    for (int i = 0; i < 26; ++i) EXPECT_TRUE(registry.Register("iteminfo.tvd", "x")) << i;
    EXPECT_FALSE(registry.Register("iteminfo.tvd", "x"));
    EXPECT_TRUE(registry.Register("unlisted.tvd", "x"));
}

}  // namespace
