// Entry access through the handle, stream and asynchronous forms, scrambled entry data, and the
// plain mode that passes every call to the system.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "earlier/pack/packfile.h"
#include "tests/earlier/packtesting.h"
#include "tests/support/scratchdir.h"

namespace {

using namespace packtesting;
using H = PackEntryHeader;

// The same key scrambles the entry data below and is handed to the pack for reading it back.
constexpr std::uint32_t kKey = 0xA1B2C3D4;
constexpr std::uint32_t kReadWrite = CPackFile::kGenericRead | CPackFile::kGenericWrite;

// Waits for one asynchronous completion and tells its error and bytes.
class Completed {
public:
    // A promise can be set only once, so each completion needs its own Completed.
    CPackFile::Completion Callback() {
        return [this](int error, std::uint32_t bytes) { m_result.set_value({error, bytes}); };
    }
    // Blocks until the callback has run.
    std::pair<int, std::uint32_t> Wait() { return m_result.get_future().get(); }

private:
    std::promise<std::pair<int, std::uint32_t>> m_result;
};

class PackAccess : public ::testing::Test {
protected:
    // Stores the entry's data scrambled and flags it so, as a tool that scrambles entry data
    // would; its time is set to 1.
    void ScrambleEntryData(const std::string& path, const std::string& name) {
        // The pack is closed before the raw bytes are patched, so nothing the pack writes later
        // covers the patch.
        CPackFile pack;
        ASSERT_TRUE(pack.OpenPack(path, false));
        const PackDirRecord record = pack.Record(pack.FindEntry(name));
        ASSERT_TRUE(pack.ClosePack());
        std::string bytes = ReadBytes(path);
        // The record's header starts at position; offset 4 holds the flags, and 296 and 300 hold
        // the time that the comment above sets to 1.
        Put32(bytes, record.position + 4, record.header.Flags() | H::kDataScrambled);
        Put32(bytes, record.position + 296, 1);
        Put32(bytes, record.position + 300, 0);
        // Each data byte is XORed with the single mask byte. Doing it again restores the plain
        // byte, which the checks below rely on.
        for (std::uint64_t i = 0; i < record.header.DataSize(); ++i)
            bytes[record.header.DataOffset() + i] ^= static_cast<char>(H::DataMask(kKey));
        WriteBytes(path, bytes);
    }

    ScratchDir scratch;
};

TEST_F(PackAccess, AsynchronousFormsUnmaskReadsAndSendMaskedCopies) {
    {
        CPackFile pack;
        ASSERT_TRUE(pack.CreatePack("s.pack", "Scrambled data", 2, false));
        ASSERT_TRUE(pack.AddMemory("0123456789", 10, "s.bin", 0));
    }
    ScrambleEntryData("s.pack", "s.bin");
    CPackFile pack;
    // Headers are stored plain here, and the key is given so the entry data can be unmasked.
    pack.SetHeaderScrambling(false, kKey);
    ASSERT_TRUE(pack.OpenPack("s.pack", false));
    EXPECT_EQ(EntryText(pack, "s.bin"), "0123456789");
    // Record 0 is the pack's head, so record 1 is the one entry.
    const std::uint64_t data = pack.Record(1).header.DataOffset();

    const CPackFile::Handle entry = pack.CreateFile("s.bin", kReadWrite, CPackFile::kOpenExisting);
    ASSERT_NE(entry, CPackFile::kInvalidHandle);
    char buffer[16] = {};
    std::promise<std::string> seen;
    // The read asks for 16 bytes starting 2 bytes into a 10-byte entry. It stops at the entry's
    // end with 8 bytes, "23456789", already unmasked.
    ASSERT_TRUE(pack.ReadFileEx(
        entry, buffer, sizeof buffer, data + 2, [&](int error, std::uint32_t bytes) {
            seen.set_value(std::to_string(error) + ":" + std::string(buffer, bytes));
        }));
    EXPECT_EQ(seen.get_future().get(), "0:23456789") << "plain in the callback, stopped at the end";

    std::string update = "ABC";
    Completed wrote;
    // Three bytes at entry offset 4 replace "456". The pack masks a copy, so the caller's buffer
    // is left as it was.
    ASSERT_TRUE(pack.WriteFileEx(entry, update.data(), 3, data + 4, wrote.Callback()));
    EXPECT_EQ(wrote.Wait(), std::make_pair(0, 3u));
    EXPECT_EQ(update, "ABC") << "the caller's bytes are never masked";
    // Offset 8 plus 3 bytes would end at 11, past the 10-byte entry.
    EXPECT_FALSE(pack.WriteFileEx(entry, update.data(), 3, data + 8, Completed().Callback()))
        << "an existing entry does not grow";
    EXPECT_FALSE(pack.WriteFileEx(entry, update.data(), 1, data - 1, Completed().Callback()))
        << "nothing before the entry";
    ASSERT_TRUE(pack.CloseHandle(entry));

    // Unmasking the raw pack bytes by hand shows the write was stored masked.
    std::string stored = ReadBytes("s.pack").substr(data, 10);
    for (char& c : stored) c ^= static_cast<char>(H::DataMask(kKey));
    EXPECT_EQ(stored, "0123ABC789");
    ASSERT_TRUE(pack.OpenPack("s.pack", false));
    EXPECT_EQ(EntryText(pack, "s.bin"), "0123ABC789");
    // The time was set to 1 above, so any later value comes from the write's completion.
    EXPECT_GT(pack.Record(1).header.Time(), 1u) << "the write's completion set the time";
}

TEST_F(PackAccess, AnAsynchronousWriteGrowsANewEntryWhenItCompletes) {
    CPackFile pack;
    ASSERT_TRUE(pack.CreatePack("n.pack", "New", 2, false));
    // kCreateAlways on a pack made with two free headers gives a new, empty entry whose data
    // offset is already known.
    const CPackFile::Handle entry =
        pack.CreateFile("n.bin", CPackFile::kGenericWrite, CPackFile::kCreateAlways);
    ASSERT_NE(entry, CPackFile::kInvalidHandle);
    const std::uint64_t data = pack.Record(pack.FindEntry("n.bin")).header.DataOffset();
    Completed first;
    ASSERT_TRUE(pack.WriteFileEx(entry, "abc", 3, data, first.Callback()));
    EXPECT_EQ(first.Wait(), std::make_pair(0, 3u));
    // The entry's size grows only once the first write has completed.
    EXPECT_EQ(pack.GetFileSize(entry), 3);

    bool completed = false;
    ASSERT_TRUE(
        pack.WriteFileEx(entry, "def", 3, data + 3, [&](int, std::uint32_t) { completed = true; }));
    // CloseHandle has to wait for the pending write, so completed is true on the next line.
    ASSERT_TRUE(pack.CloseHandle(entry)) << "closing waits for the write";
    EXPECT_TRUE(completed);
    EXPECT_EQ(EntryText(pack, "n.bin"), "abcdef");
}

TEST_F(PackAccess, HandleFormsOpenReadWriteAndReplaceEntries) {
    CPackFile pack;
    ASSERT_TRUE(pack.CreatePack("h.pack", "Handles", 2, false));
    ASSERT_TRUE(pack.AddMemory("abc", 3, "a", 0));
    const auto create = [&](const char* name, std::uint32_t access, CPackFile::Creation how) {
        return pack.CreateFile(name, access, how);
    };
    // kCreateNew fails on a name that exists, kOpenExisting fails on one that is missing, and
    // kOpenAlways for writing an existing entry fails too.
    EXPECT_EQ(create("a", CPackFile::kGenericWrite, CPackFile::kCreateNew), -1) << "exists";
    EXPECT_EQ(create("b", CPackFile::kGenericRead, CPackFile::kOpenExisting), -1) << "missing";
    EXPECT_EQ(create("a", CPackFile::kGenericWrite, CPackFile::kOpenAlways), -1);
    // The pack was created with stream mode off, so the stream forms refuse every entry.
    EXPECT_EQ(pack.Fopen("a", "rb"), nullptr) << "stream forms need a stream pack";

    const CPackFile::Handle reading =
        create("a", CPackFile::kGenericRead, CPackFile::kOpenExisting);
    ASSERT_NE(reading, -1);
    std::uint32_t moved = 0;
    EXPECT_FALSE(pack.WriteFile(reading, "x", 1, &moved)) << "opened for reading";
    char buffer[4] = {};
    // reading + 1 is not a handle this pack gave out.
    EXPECT_FALSE(pack.ReadFile(reading + 1, buffer, 3, &moved)) << "not the entry's handle";

    const CPackFile::Handle writing = create("n", CPackFile::kGenericWrite, CPackFile::kCreateNew);
    ASSERT_NE(writing, -1);
    EXPECT_TRUE(pack.WriteFile(writing, "hello", 5, &moved));
    EXPECT_EQ(moved, 5u);
    // Rewinding to 0 and writing "J" overwrites the "H" of "hello".
    EXPECT_EQ(pack.SetFilePointer(writing, 0, SEEK_SET), 0);
    EXPECT_TRUE(pack.WriteFile(writing, "J", 1, &moved));
    EXPECT_EQ(pack.GetFileSize(writing), 5) << "a write inside the entry does not add to it";
    ASSERT_TRUE(pack.CloseHandle(writing));
    EXPECT_EQ(EntryText(pack, "n"), "Jello");

    const CPackFile::Handle replacing =
        create("a", CPackFile::kGenericWrite, CPackFile::kCreateAlways);
    ASSERT_NE(replacing, -1);
    // Lookup ignores case, and both spellings find the new entry that kCreateAlways put in place
    // of the old one.
    EXPECT_EQ(pack.FindEntry("a"), pack.FindEntry("A")) << "the new entry is found";
    EXPECT_TRUE(pack.WriteFile(replacing, "new", 3, &moved));
    ASSERT_TRUE(pack.CloseHandle(replacing));
    EXPECT_EQ(EntryText(pack, "a"), "new");
}

TEST_F(PackAccess, StreamFormsOpenByModeAndWriteExistingEntriesInPlace) {
    CPackFile pack;
    ASSERT_TRUE(pack.CreatePack("f.pack", "Streams", 2, true));
    ASSERT_TRUE(pack.AddMemory("abcdef", 6, "a", 0));
    EXPECT_EQ(pack.CreateFile("a", CPackFile::kGenericRead, CPackFile::kOpenExisting), -1)
        << "handle forms need a handle pack";
    // "ab" on an existing entry fails, and "x" is not a known mode.
    EXPECT_EQ(pack.Fopen("a", "ab"), nullptr) << "appending to an entry is not supported";
    EXPECT_EQ(pack.Fopen("a", "x"), nullptr);
    EXPECT_EQ(pack.Fopen("missing", "rb"), nullptr);

    std::FILE* entry = pack.Fopen("a", "rb");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(pack.Fwrite("Z", 1, 1, entry), 0u) << "opened for reading";
    // "r+b" opens the existing entry for writing in place.
    entry = pack.Fopen("a", "r+b");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(pack.Fseek(entry, 2, SEEK_SET), 0);
    EXPECT_EQ(pack.Fwrite("CD", 1, 2, entry), 2u);
    EXPECT_EQ(pack.Ftell(entry), 4);
    // At position 4, three more bytes would end at 7, past the 6-byte entry.
    EXPECT_EQ(pack.Fwrite("EFG", 1, 3, entry), 0u) << "an existing entry does not grow";
    EXPECT_EQ(pack.Fclose(entry), 0);
    EXPECT_EQ(EntryText(pack, "a"), "abCDef");

    // Here "ab" names a missing entry, so it creates a new one instead of failing.
    entry = pack.Fopen("b", "ab");
    ASSERT_NE(entry, nullptr);
    // Fwrite counts items, not bytes, so this is two 4-byte items.
    EXPECT_EQ(pack.Fwrite("12345678", 4, 2, entry), 2u);
    EXPECT_EQ(pack.Fclose(entry), 0);
    // Closing the same stream a second time answers EOF.
    EXPECT_EQ(pack.Fclose(entry), EOF) << "no entry is open";
    ASSERT_TRUE(pack.ClosePack());
    ASSERT_TRUE(pack.OpenPack("f.pack", true));
    EXPECT_EQ(EntryText(pack, "b"), "12345678");
}

TEST_F(PackAccess, WithoutAPackEveryCallGoesToTheSystem) {
    CPackFile files;
    std::filesystem::create_directory("sub");
    // With no pack open, paths go to the system, and the backslash path reaches sub/plain.txt.
    const CPackFile::Handle handle =
        files.CreateFile("sub\\plain.txt", kReadWrite, CPackFile::kCreateNew);
    ASSERT_NE(handle, -1);
    std::uint32_t moved = 0;
    EXPECT_TRUE(files.WriteFile(handle, "hello world", 11, &moved));
    EXPECT_EQ(files.SetFilePointer(handle, 6, SEEK_SET), 6);
    char buffer[8] = {};
    EXPECT_TRUE(files.ReadFile(handle, buffer, 5, &moved));
    EXPECT_EQ(std::string(buffer, moved), "world");
    EXPECT_EQ(files.GetFileSize(handle), 11);

    Completed wrote, read;
    ASSERT_TRUE(files.WriteFileEx(handle, "HELLO", 5, 0, wrote.Callback()));
    EXPECT_EQ(wrote.Wait(), std::make_pair(0, 5u));
    // "HELLO" was written at offset 0, giving "HELLO world". Reading 8 bytes from offset 4 of the
    // 11-byte file gets 7 bytes.
    ASSERT_TRUE(files.ReadFileEx(handle, buffer, 8, 4, read.Callback()));
    EXPECT_EQ(read.Wait(), std::make_pair(0, 7u));
    EXPECT_EQ(std::string(buffer, 7), "O world");
    EXPECT_TRUE(files.CloseHandle(handle));
    // The slash spelling names the same file, so kCreateNew fails.
    EXPECT_EQ(files.CreateFile("sub/plain.txt", kReadWrite, CPackFile::kCreateNew), -1);

    std::FILE* stream = files.Fopen("sub\\plain.txt", "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(files.Fseek(stream, 0, SEEK_END), 0);
    EXPECT_EQ(files.Ftell(stream), 11);
    EXPECT_EQ(files.Fclose(stream), 0);
    EXPECT_TRUE(files.DeleteFile("sub\\plain.txt"));
    EXPECT_FALSE(std::filesystem::exists("sub/plain.txt"));
    // A second delete fails because the file is gone.
    EXPECT_FALSE(files.DeleteFile("sub\\plain.txt"));
}

}  // namespace
