// Pack entries in both modes: growth, replacement, failed copies, extraction, seeking and
// deletion, on files in a scratch folder.
#include "earlier/pack/packfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/earlier/packtesting.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scratchdir.h"

namespace {

using namespace packtesting;
using H = PackEntryHeader;

// The file and deleted entries with their positions: what a failed add must leave alone.
std::vector<std::pair<std::uint64_t, PackEntryHeader>> Entries(const CPackFile& pack) {
    // Directory yields (position, header) rows. Only file and deleted entries are kept, since a
    // failed add must not change them.
    std::vector<std::pair<std::uint64_t, PackEntryHeader>> entries;
    for (const auto& row : Directory(pack))
        if (row.second.Type() == H::kFile || row.second.Type() == H::kDeleted)
            entries.push_back(row);
    return entries;
}

// Each test runs on a pack opened by path with a descriptor and with a C stream.
class PackModes : public ::testing::TestWithParam<bool> {
protected:
    bool UseStream() const { return GetParam(); }
    void Create(std::uint32_t freeHeaders) {
        ASSERT_TRUE(pack.CreatePack("test.pack", "Test pack", freeHeaders, UseStream()));
    }
    // Reopening reads the directory back from the file, so the checks after it see what was
    // written.
    void Reopen() {
        ASSERT_TRUE(pack.ClosePack());
        ASSERT_TRUE(pack.OpenPack("test.pack", UseStream()));
    }

    ScratchDir scratch;
    CPackFile pack;
};

// The parameter's name becomes the suffix, so each test runs as both Stream and Handle.
INSTANTIATE_TEST_SUITE_P(, PackModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Stream" : "Handle"; });

TEST_P(PackModes, APackWithNoFreeHeadersGrowsOnItsFirstEntry) {
    Create(0);
    EXPECT_EQ(Types(pack), (std::vector<std::uint32_t>{H::kHead, H::kEnd}));
    ASSERT_TRUE(pack.AddMemory("hello", 5, "first.txt", 0));
    // Before this, the pack has only the head and end records, so the first entry has to add room.
    Reopen();
    std::vector<std::uint32_t> grown = {H::kHead, H::kLink, H::kFile};
    grown.insert(grown.end(), 9, H::kFree);
    grown.push_back(H::kEnd);
    EXPECT_EQ(Types(pack), grown);
    const PackEntryHeader& link = pack.Record(1).header;
    // Growth adds a link record at index 1. It points to offset 2 * kSize, where the file used to
    // end, and counts 11 linked headers: the new file, 9 free records and the end.
    EXPECT_EQ(link.LinkOffset(), 2 * PackEntryHeader::kSize) << "the file's end before growth";
    EXPECT_EQ(link.LinkCount(), 11u);
    // 13 = the head + the link + the 11 linked headers. The entry's data starts after all 13,
    // which gives the pack's size of 13 * kSize + 5.
    EXPECT_EQ(pack.Record(0).header.HeadTotal(), 13u);
    EXPECT_EQ(pack.Record(2).position, 2 * PackEntryHeader::kSize);
    EXPECT_EQ(pack.Record(2).header.DataOffset(), 13 * PackEntryHeader::kSize);
    EXPECT_EQ(std::filesystem::file_size("test.pack"), 13 * PackEntryHeader::kSize + 5);
}

TEST_P(PackModes, AddingUnderAnExistingNameReplacesTheEntryAndKeepsTheOldData) {
    Create(4);
    ASSERT_TRUE(pack.AddMemory("old data", 8, "Dir\\Name.txt", 0));
    // Separators become backslashes, and the name keeps the newest spelling. The old record is
    // only marked deleted, so its bytes stay in the file.
    ASSERT_TRUE(pack.AddMemory("new", 3, "dir/NAME.TXT", 0));
    Reopen();
    EXPECT_EQ(pack.Record(1).header.Type(), H::kDeleted);
    EXPECT_EQ(pack.Record(2).header.Type(), H::kFile);
    EXPECT_EQ(pack.Record(2).header.Name(), "dir\\NAME.TXT");
    EXPECT_EQ(pack.FindEntry("DIR\\name.txt"), 2);
    EXPECT_EQ(EntryText(pack, "dir\\name.txt"), "new");
    EXPECT_NE(ReadBytes("test.pack").find("old data"), std::string::npos);
}

TEST_P(PackModes, AFailedAddLeavesTheEntriesAsTheyWere) {
    Create(1);
    ASSERT_TRUE(pack.AddMemory("kept", 4, "a.txt", 0));
    std::filesystem::create_directory("folder");
    WriteBytes("big.bin", std::string(300000, 'b'));
    const auto before = Entries(pack);

    EXPECT_FALSE(pack.AddFile("folder", 0, "a.txt")) << "a source that cannot be read";
    EXPECT_FALSE(pack.AddMemory("data", 4, "a.txt", 7)) << "a storage method of 7";
    {
        // The file may grow only 1000 bytes past its current size, so the 300000-byte source
        // cannot be stored.
        FileSizeLimit limit(std::filesystem::file_size("test.pack") + 1000);
        EXPECT_FALSE(pack.AddFile("big.bin", 0, "a.txt")) << "a pack that cannot grow";
    }
    EXPECT_EQ(Entries(pack), before);
    EXPECT_EQ(EntryText(pack, "a.txt"), "kept");
    // Checking again after reopening shows that none of the failed adds reached the file on disk.
    Reopen();
    EXPECT_EQ(Entries(pack), before);
    EXPECT_EQ(EntryText(pack, "a.txt"), "kept");
}

TEST_P(PackModes, ExtractingRestoresTheTimeAndNeverSpoilsTheTarget) {
    Create(4);
    WriteBytes("source.txt", "entry data");
    const timespec when[2] = {{981173106, 0}, {981173106, 0}};  // 2001-02-03 04:05:06 UTC
    ASSERT_EQ(::utimensat(AT_FDCWD, "source.txt", when, 0), 0);
    ASSERT_TRUE(pack.AddFile("source.txt", 0, "e.txt"));
    // The value is (seconds since 1970 + 11644473600 seconds from 1601 to 1970) * 10000000.
    EXPECT_EQ(pack.Record(pack.FindEntry("e.txt")).header.Time(),
              (981173106ull + 11644473600ull) * 10000000ull)
        << "100-ns units since 1601";

    // The lookup ignores case, and the missing out/deep folders are made for the target.
    ASSERT_TRUE(pack.ExtractByName("E.TXT", "out\\deep\\e.txt", false));
    EXPECT_EQ(ReadBytes("out/deep/e.txt"), "entry data");
    EXPECT_EQ(FileTimeOf("out/deep/e.txt"), FileTimeOf("source.txt"));

    WriteBytes("target.txt", "old");
    // With overwrite off, an existing target is refused and left alone.
    EXPECT_FALSE(pack.ExtractByName("e.txt", "target.txt", false));
    EXPECT_EQ(ReadBytes("target.txt"), "old");
    {
        // A limit of 4 bytes stops the 10-byte copy, and the target must still hold "old".
        FileSizeLimit limit(4);
        EXPECT_FALSE(pack.ExtractByName("e.txt", "target.txt", true));
    }
    EXPECT_EQ(ReadBytes("target.txt"), "old");
    ASSERT_TRUE(pack.ExtractByName("e.txt", "target.txt", true));
    EXPECT_EQ(ReadBytes("target.txt"), "entry data");
    EXPECT_FALSE(pack.ExtractByName("missing.txt", "other.txt", true));
    // No file named "target.txt." followed by more text may be left over from the failed or the
    // finished extractions.
    for (const auto& file : std::filesystem::directory_iterator("."))
        EXPECT_EQ(file.path().filename().string().rfind("target.txt.", 0), std::string::npos)
            << "a side file was left behind: " << file.path();
}

TEST_P(PackModes, AnEmptyFileBecomesAnEntryOfSizeZero) {
    Create(2);
    WriteBytes("empty.txt", "");
    // A null name stores the entry under the source's own name.
    ASSERT_TRUE(pack.AddFile("empty.txt", 0, nullptr));
    Reopen();
    const int index = pack.FindEntry("empty.txt");
    ASSERT_GE(index, 0);
    EXPECT_EQ(pack.Record(index).header.DataSize(), 0u);
    // The vector starts non-empty so the check below shows the read clears it.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(pack.ReadEntryByIndex(index, bytes));
    EXPECT_TRUE(bytes.empty());
    ASSERT_TRUE(pack.ExtractByIndex(index, "copy.txt", false));
    EXPECT_EQ(std::filesystem::file_size("copy.txt"), 0u);
}

TEST_P(PackModes, SeekingFromTheEndStopsAtTheEntrysEndNotThePacks) {
    Create(4);
    ASSERT_TRUE(pack.AddMemory("0123456789", 10, "a", 0));
    ASSERT_TRUE(pack.AddMemory("next entry", 10, "b", 0));
    char buffer[8] = {};
    if (UseStream()) {
        std::FILE* entry = pack.Fopen("a", "rb");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(pack.Fseek(entry, 0, SEEK_END), 0);
        EXPECT_EQ(pack.Ftell(entry), 10);
        EXPECT_EQ(pack.Fread(buffer, 1, sizeof buffer, entry), 0u);
        // -11 from the end of a 10-byte entry would land before its start.
        EXPECT_EQ(pack.Fseek(entry, -11, SEEK_END), -1) << "before the entry's start";
        EXPECT_EQ(pack.Fseek(entry, 1, 7), -1) << "an unknown origin";
        EXPECT_EQ(pack.Fseek(entry, 6, SEEK_SET), 0);
        // From position 6, four 2-byte items are asked for and only two fit.
        EXPECT_EQ(pack.Fread(buffer, 2, 4, entry), 2u) << "only the entry's last four bytes";
        EXPECT_EQ(std::string(buffer, 4), "6789");
        EXPECT_EQ(pack.Fclose(entry), 0);
    } else {
        const CPackFile::Handle entry =
            pack.CreateFile("a", CPackFile::kGenericRead, CPackFile::kOpenExisting);
        ASSERT_NE(entry, CPackFile::kInvalidHandle);
        EXPECT_EQ(pack.GetFileSize(entry), 10);
        EXPECT_EQ(pack.SetFilePointer(entry, 0, SEEK_END), 10);
        // The 99 shows that ReadFile sets read to 0 at the entry's end.
        std::uint32_t read = 99;
        EXPECT_TRUE(pack.ReadFile(entry, buffer, sizeof buffer, &read));
        EXPECT_EQ(read, 0u);
        EXPECT_EQ(pack.SetFilePointer(entry, -11, SEEK_END), -1);
        // -4 from the end of 10 lands at 6.
        EXPECT_EQ(pack.SetFilePointer(entry, -4, SEEK_END), 6);
        EXPECT_TRUE(pack.ReadFile(entry, buffer, sizeof buffer, &read));
        EXPECT_EQ(std::string(buffer, read), "6789");
        EXPECT_TRUE(pack.CloseHandle(entry));
    }
}

TEST_P(PackModes, OnlyFileEntriesCanBeDeleted) {
    Create(0);
    ASSERT_TRUE(pack.AddMemory("x", 1, "a.txt", 0));
    ASSERT_TRUE(pack.AddMemory("y", 1, "b.txt", 0));
    ASSERT_TRUE(pack.DeleteFile("A.TXT"));
    // Every record that is not a file entry refuses deletion, including the deleted a.txt.
    for (std::uint32_t i = 0; i < pack.RecordCount(); ++i) {
        if (pack.Record(i).header.Type() == H::kFile) continue;
        EXPECT_FALSE(pack.DeleteByIndex(i))
            << "record " << i << " of type " << pack.Record(i).header.Type();
    }
    EXPECT_FALSE(pack.DeleteByIndex(pack.RecordCount()));
    EXPECT_FALSE(pack.DeleteFile("a.txt")) << "deleted already";
    Reopen();
    EXPECT_EQ(pack.FindEntry("a.txt"), -1);
    EXPECT_EQ(EntryText(pack, "b.txt"), "y");
    // Create(0) and the growth on the first add put a.txt at record 2, after the head and the
    // link.
    EXPECT_EQ(pack.Record(2).header.Type(), H::kDeleted);
}

}  // namespace
