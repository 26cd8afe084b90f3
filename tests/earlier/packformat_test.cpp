// The pack format: scrambled headers, the bounded directory loader, packs that start after
// other bytes, and the names a pack stores and extracts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <filesystem>

#include "earlier/pack/packfile.h"
#include "earlier/pack/packname.h"
#include "tests/earlier/packtesting.h"
#include "tests/support/scratchdir.h"

namespace {

using namespace packtesting;
using H = PackEntryHeader;

// The one key both written packs use when scrambling; the mask test below rebuilds expected stored
// words from it, and reading a scrambled pack needs it set.
constexpr std::uint32_t kKey = 0x12345678;

// A pack with two entries, the second added after a growth: head, a.txt, link, b.txt, nine free
// headers and the end, then the data of a.txt and of b.txt.
void WriteTwoEntryPack(const std::string& path, bool scrambleHeaders) {
    // The first source's five bytes end the first block, so the growth block begins at 3 * kSize +
    // 5, an offset the corruption test asserts.
    WriteBytes("a.src", "alpha");
    WriteBytes("b.src", "bravo!");
    // Both sources get the same fixed times, so the plain and the scrambled pack, written one
    // after the other, can store equal headers for the directory comparison.
    const timespec when[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, "a.src", when, 0);
    ::utimensat(AT_FDCWD, "b.src", when, 0);
    CPackFile pack;
    pack.SetHeaderScrambling(scrambleHeaders, kKey);
    // With 1 here the second AddFile grows the pack, as the layout above says, and writes the link
    // header that the corruption cases patch.
    ASSERT_TRUE(pack.CreatePack(path, "Two entries", 1, false));
    ASSERT_TRUE(pack.AddFile("a.src", 0, "a.txt"));
    // The backslash path is kept as stored; the scrambled pack is later searched for it as
    // DIR\\B.TXT, in other letter case.
    ASSERT_TRUE(pack.AddFile("b.src", 0, "dir\\b.txt"));
}

class PackFormat : public ::testing::Test {
protected:
    ScratchDir scratch;
};

TEST_F(PackFormat, ScrambledAndPlainHeadersLoadToTheSameDirectory) {
    WriteTwoEntryPack("plain.pack", false);
    WriteTwoEntryPack("scrambled.pack", true);
    const std::string stored = ReadBytes("scrambled.pack");
    // No stored byte spells b.txt, so the names in scrambled headers are masked and not only
    // flagged.
    EXPECT_EQ(stored.find("b.txt"), std::string::npos) << "names are not readable as stored";

    CPackFile plain, scrambled;
    scrambled.SetHeaderScrambling(false, kKey);  // reading needs only the key
    ASSERT_TRUE(plain.OpenPack("plain.pack", false));
    // The plain pack is read in one load mode and the scrambled one in the other, so the
    // comparison also crosses both load paths.
    ASSERT_TRUE(scrambled.OpenPack("scrambled.pack", true));
    // Directory strips only the scrambled flag, so equality means every record's position and
    // every other header field came out identical after unmasking.
    EXPECT_EQ(Directory(scrambled), Directory(plain));
    EXPECT_EQ(EntryText(scrambled, "DIR\\B.TXT"), "bravo!");
    // Every record, the link, free and end headers included, keeps the scrambled flag after
    // loading, which is why Directory has to remove it before comparing with the plain pack.
    for (std::uint32_t i = 0; i < scrambled.RecordCount(); ++i)
        EXPECT_TRUE(scrambled.Record(i).header.Flags() & H::kHeaderScrambled) << i;
}

TEST_F(PackFormat, TheHeaderMaskRotatesTheKeyOverTheFormatConstant) {
    WriteTwoEntryPack("scrambled.pack", true);
    // The head's total here is 14: head, a.txt, link, b.txt, nine free headers and the end.
    const std::string stored = ReadBytes("scrambled.pack");
    // The head's total lies in word 65 of the masked body (offset 268), its title in word 0.
    EXPECT_EQ(Get32(stored, 268), 14u ^ std::rotl(kKey, 65) ^ H::kHeaderMaskConstant);
    // The masked body starts at byte 8, so word n lies at 8 + 4n (65 gives 268) and is masked with
    // the key rotated left by n; for word 0 the rotation is zero, so the key is used as it is,
    // XORed with the first four title bytes.
    EXPECT_EQ(Get32(stored, 8), Get32(std::string("Two "), 0) ^ kKey ^ H::kHeaderMaskConstant);
    EXPECT_EQ(Get32(stored, 0), static_cast<std::uint32_t>(H::kHead)) << "the type stays plain";
}

TEST_F(PackFormat, ACorruptOrTruncatedPackLoadsNothing) {
    WriteTwoEntryPack("good.pack", false);
    const std::string good = ReadBytes("good.pack");
    // end is the end header's index counted as if all headers were contiguous (head 0, a.txt 1,
    // link 2, b.txt 3, nine free, end 13); the growth block starts with index 3, so the end's real
    // offset is growth + end - 3 * kSize.
    const std::uint64_t link = 2 * H::kSize, end = 13 * H::kSize;
    ASSERT_EQ(Get32(good, link), static_cast<std::uint32_t>(H::kLink));
    // The link's target, read at offset 268 of its header, lies just past the three first-block
    // headers and the five data bytes of a.txt.
    ASSERT_EQ(Get32(good, link + 268), 3 * H::kSize + 5) << "the growth block follows a.txt";
    const std::uint64_t growth = 3 * H::kSize + 5;
    // Each patched case starts from a fresh copy of the good bytes with one 32-bit little-endian
    // word overwritten, so each case breaks exactly one thing.
    const auto patched = [&](std::uint64_t at, std::uint32_t value) {
        std::string bytes = good;
        Put32(bytes, at, value);
        return bytes;
    };
    // Each case is one truncation or one single-word patch of the good pack; 268 is the head's
    // total or a link's target, and the slot right after b.txt in the growth block is its first
    // free header.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an empty file", ""},
        {"cut inside the head", good.substr(0, 200)},
        {"cut inside the growth block", good.substr(0, growth + 5 * H::kSize + 10)},
        {"cut inside the last entry's data", good.substr(0, good.size() - 1)},
        {"a first header that is no head", patched(0, H::kFile)},
        {"a header of type 0", patched(H::kSize, 0)},
        {"a header of type 6", patched(H::kSize, 6)},
        {"a second head", patched(growth + H::kSize, H::kHead)},
        {"a head claiming more headers than fit", patched(268, 0x7FFFFFFF)},
        {"a head claiming no headers", patched(268, 0)},
        {"a link past the end", patched(link + 272, 1)},
        {"a link to the file's last bytes",
         patched(link + 268, static_cast<std::uint32_t>(good.size() - 100))},
        {"a link back to itself", patched(link + 268, static_cast<std::uint32_t>(link))},
        {"no end within the head's total", patched(growth + end - 3 * H::kSize, H::kFree)},
        {"an entry claiming data past the end", patched(H::kSize + 284, 1)},
    };
    // Confirms the end header sits at growth + 10 * kSize (b.txt, nine free, then the end), so the
    // no-end case overwrites the end itself.
    ASSERT_EQ(Get32(good, growth + 10 * H::kSize), static_cast<std::uint32_t>(H::kEnd));
    for (const Case& c : cases) {
        WriteBytes("bad.pack", c.bytes);
        // Both load modes must refuse every case.
        for (bool stream : {false, true}) {
            CPackFile pack;
            // A refused open leaves nothing behind: no open pack, no records, and no lookup that
            // finds a.txt.
            EXPECT_FALSE(pack.OpenPack("bad.pack", stream)) << c.name;
            EXPECT_FALSE(pack.IsPackOpen()) << c.name;
            EXPECT_EQ(pack.RecordCount(), 0u) << c.name;
            EXPECT_EQ(pack.FindEntry("a.txt"), -1) << c.name;
        }
    }
    CPackFile pack;
    // The unpatched bytes still open, so each refusal above comes from its cut or patch.
    EXPECT_TRUE(pack.OpenPack("good.pack", false));
}

TEST_F(PackFormat, APackAfterOtherBytesOpensOnAPositionedHandle) {
    CPackFile created;
    ASSERT_TRUE(created.CreatePack("inner.pack", "Inner", 0, false));
    ASSERT_TRUE(created.ClosePack());
    const std::string prefix = "OTHER BYTES BEFORE THE PACK";
    // The inner pack is copied after the 27 bytes of the prefix, so each of its file positions
    // differs from its position in outer.bin.
    WriteBytes("outer.bin", prefix + ReadBytes("inner.pack"));

    const int fd = ::open("outer.bin", O_RDWR);
    ASSERT_GE(fd, 0);
    // The handle is left at the pack's first byte, which the loader takes as the pack's start.
    ASSERT_EQ(::lseek(fd, static_cast<off_t>(prefix.size()), SEEK_SET),
              static_cast<off_t>(prefix.size()));
    CPackFile pack;
    ASSERT_TRUE(pack.OpenPackByHandle(fd));
    // A pack opened by handle has no file name, so Path reports this fixed label.
    EXPECT_EQ(pack.Path(), "Open By Handle");
    // 19 is the length of the text; the pack was created with 0 as its third argument, and after
    // this add record 1 is the link and record 2 the new entry.
    ASSERT_TRUE(pack.AddMemory("stored after growth", 19, "x.txt", 0));
    // The growth block starts right after the head and the link, at 2 * kSize; 27 + 2 * kSize
    // would mean positions were counted from the file's start.
    EXPECT_EQ(pack.Record(1).header.LinkOffset(), 2 * H::kSize) << "counted from the pack's start";
    // The growth block holds x.txt, nine free headers and the end, 11 headers from 2 * kSize, so
    // the data of x.txt starts at 13 * kSize.
    EXPECT_EQ(pack.Record(2).header.DataOffset(), 13 * H::kSize);
    ASSERT_TRUE(pack.ClosePack());
    // F_GETFD fails with -1 only on a closed or invalid descriptor.
    EXPECT_NE(::fcntl(fd, F_GETFD), -1) << "a borrowed handle stays open";
    ::close(fd);

    const std::string outer = ReadBytes("outer.bin");
    // The prefix is unchanged: the growth was written after it.
    EXPECT_EQ(outer.substr(0, prefix.size()), prefix);
    // Cut loose from the prefix, the pack opens by path and its entry reads back, so every stored
    // offset was relative to the pack's start.
    WriteBytes("moved.pack", outer.substr(prefix.size()));
    ASSERT_TRUE(pack.OpenPack("moved.pack", false));
    EXPECT_EQ(EntryText(pack, "x.txt"), "stored after growth");

    std::FILE* stream = std::fopen("moved.pack", "r+b");
    ASSERT_NE(stream, nullptr);
    // A borrowed stream, freshly opened at position 0, loads the same pack.
    ASSERT_TRUE(pack.OpenPackByStream(stream));
    EXPECT_EQ(pack.Path(), "Open By File Pointer");
    EXPECT_EQ(EntryText(pack, "x.txt"), "stored after growth");
    ASSERT_TRUE(pack.ClosePack());
    EXPECT_EQ(std::fclose(stream), 0) << "a borrowed stream stays open";
}

TEST_F(PackFormat, ExtractAllRefusesNamesThatLeaveTheFolder) {
    {
        CPackFile pack;
        ASSERT_TRUE(pack.CreatePack("good.pack", "Good", 4, false));
        ASSERT_TRUE(pack.AddMemory("ok", 2, "sub\\ok.txt", 0));
        ASSERT_TRUE(pack.AddMemory("top", 3, "top.txt", 0));
        // With and without a closing backslash the target becomes a folder, and stored backslashes
        // become folders below it.
        ASSERT_TRUE(pack.ExtractAll("out", false));
        ASSERT_TRUE(pack.ExtractAll("plain\\", false));
    }
    EXPECT_EQ(ReadBytes("out/sub/ok.txt"), "ok");
    EXPECT_EQ(ReadBytes("out/top.txt"), "top");
    EXPECT_EQ(ReadBytes("plain/sub/ok.txt"), "ok");

    // Each name would land outside the target folder, through a parent step, a rooted path or a
    // drive.
    for (const char* name : {"..\\evil.txt", "sub\\..\\..\\evil.txt", "\\evil.txt", "/tmp/evil.txt",
                             "C:\\evil.txt", ".."}) {
        CPackFile pack;
        ASSERT_TRUE(pack.CreatePack("bad.pack", "Bad", 4, false));
        ASSERT_TRUE(pack.AddMemory("fine", 4, "fine.txt", 0));
        // Adding accepts the name; only extraction checks it.
        ASSERT_TRUE(pack.AddMemory("evil", 4, name, 0)) << name;
        // The bad entry comes after fine.txt, yet nothing at all is extracted, so every name is
        // checked before the first write.
        EXPECT_FALSE(pack.ExtractAll("refused", true)) << name;
        // A null target is refused too; fine.txt missing from the current folder shows nothing was
        // extracted there.
        EXPECT_FALSE(pack.ExtractAll(nullptr, true)) << name;
        EXPECT_FALSE(std::filesystem::exists("refused")) << name << ": nothing is written";
        EXPECT_FALSE(std::filesystem::exists("fine.txt")) << name;
        // An explicit target path replaces the stored name, so the same entry extracts.
        EXPECT_TRUE(pack.ExtractByName(name, "chosen.txt", true)) << "a chosen target is fine";
    }
    // The first name's target in the parent folder stayed unwritten through every case.
    EXPECT_FALSE(std::filesystem::exists("../evil.txt"));
}

TEST(PackName, ComparesAsCp949TextIgnoringTheCaseOfAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Data\\Item.TVD", "data/item.tvd", true},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"\xB0\x41.txt", "\xB0\x41.TXT", true},
        {"\xB0\x41", "\xB0\x61", false},  // the trail byte looks like 'A' and 'a'
        {"\xB0\x41", "\xB1\x41", false},
        {"x\xB0", "X\xB0", true},  // a lead byte cut off at the end
    };
    for (const Case& c : cases) EXPECT_EQ(PackName::Same(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST_F(PackFormat, FindsEntriesByCp949NameAndKeepsBackslashes) {
    CPackFile pack;
    ASSERT_TRUE(pack.CreatePack("names.pack", "Names", 4, false));
    ASSERT_TRUE(pack.AddMemory("x", 1, "maps/\xB0\x41.map", 0));
    // A / in the given name is stored as a backslash.
    EXPECT_EQ(pack.Record(1).header.Name(), "maps\\\xB0\x41.map");
    // Lookup ignores ASCII letter case outside multibyte pairs, so the capitalised name finds
    // record 1, the entry after the head.
    EXPECT_EQ(pack.FindEntry("MAPS\\\xB0\x41.MAP"), 1);
    // A different trail byte makes a different character, so nothing is found.
    EXPECT_EQ(pack.FindEntry("maps\\\xB0\x61.map"), -1);
    // 259 bytes is the longest name stored; one more and AddMemory refuses.
    EXPECT_FALSE(pack.AddMemory("x", 1, std::string(260, 'n'), 0)) << "longer than 259 bytes";
    EXPECT_TRUE(pack.AddMemory("x", 1, std::string(259, 'n'), 0));
}

}  // namespace
