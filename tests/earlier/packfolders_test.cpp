// The folder walkers and the path maker, on a small tree in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "earlier/pack/packfile.h"
#include "tests/support/filebytes.h"
#include "tests/support/scratchdir.h"

namespace {

// root: a.txt, empty1/, sub/ (c.txt, c2.txt, deeper/ (d.txt), empty2/)
class FolderWalks : public ::testing::Test {
protected:
    FolderWalks() {
        for (const char* folder : {"root/empty1", "root/sub/deeper", "root/sub/empty2"})
            std::filesystem::create_directories(folder);
        for (const char* file :
             {"root/a.txt", "root/sub/c.txt", "root/sub/c2.txt", "root/sub/deeper/d.txt"})
            WriteBytes(file, "1234");
    }
    // The paths a list fills into ten slots, sorted.
    static std::vector<std::string> Listed(std::size_t (*list)(const std::string&, bool,
                                                               std::span<std::string>),
                                           const std::string& folder, bool recursive) {
        // Ten slots are more than any of these lists fills, and the vector is cut down to the
        // count returned.
        std::vector<std::string> paths(10);
        paths.resize(list(folder, recursive, paths));
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    // std::filesystem on this system needs forward slashes.
    static std::string SystemPath(std::string path) {
        std::replace(path.begin(), path.end(), '\\', '/');
        return path;
    }
    static std::size_t Position(const std::vector<std::string>& paths, const std::string& path) {
        return static_cast<std::size_t>(std::find(paths.begin(), paths.end(), path) -
                                        paths.begin());
    }

    ScratchDir scratch;
};

TEST_F(FolderWalks, CountsWhatTheListsFill) {
    struct Case {
        const char* name;
        std::size_t (*count)(const std::string&, bool);
        // Recursive entries are 8, the 4 files plus the 4 folders: empty1, sub, deeper and empty2.
        std::size_t recursive, flat;
    } cases[] = {
        {"files", CPackFile::CountFiles, 4, 3},  // flat: every entry of the folder
        {"folders", CPackFile::CountFolders, 4, 2},
        {"empty folders", CPackFile::CountEmptyFolders, 2, 0},
        {"entries", CPackFile::CountEntries, 8, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.count("root", true), c.recursive) << c.name;
        // A trailing backslash on the folder name is accepted.
        EXPECT_EQ(c.count("root\\", false), c.flat) << c.name;
        EXPECT_EQ(c.count("root/a.txt", true), 0u) << c.name << ": not a folder";
        EXPECT_EQ(c.count("missing", true), 0u) << c.name;
    }
    // Named directly and walked flat, an empty folder counts itself.
    EXPECT_EQ(CPackFile::CountEmptyFolders("root\\empty1", false), 1u);
}

TEST_F(FolderWalks, ListsPathsInTheirOrderAndStopAtTheArraysEnd) {
    // Listed paths join the given folder and the names with backslashes.
    EXPECT_EQ(Listed(CPackFile::ListFiles, "root", true),
              (std::vector<std::string>{"root\\a.txt", "root\\sub\\c.txt", "root\\sub\\c2.txt",
                                        "root\\sub\\deeper\\d.txt"}));
    // The slash spelling is kept. Listed flat, only a.txt is a file, although CountFiles counts 3
    // for the same folder.
    EXPECT_EQ(Listed(CPackFile::ListFiles, "root/", false),
              (std::vector<std::string>{"root/a.txt"}));
    EXPECT_EQ(Listed(CPackFile::ListEmptyFolders, "root", true),
              (std::vector<std::string>{"root\\empty1", "root\\sub\\empty2"}));

    std::vector<std::string> folders(10);
    folders.resize(CPackFile::ListFolders("root", true, folders));
    ASSERT_EQ(folders.size(), 4u);
    // A parent folder comes before its children.
    EXPECT_LT(Position(folders, "root\\sub"), Position(folders, "root\\sub\\deeper"));

    std::vector<PackFolders::FoundEntry> entries(10);
    entries.resize(CPackFile::ListEntries("root", true, entries));
    ASSERT_EQ(entries.size(), 8u);
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        paths.push_back(entry.path);
        EXPECT_EQ(entry.isFolder, std::filesystem::is_directory(SystemPath(entry.path)))
            << entry.path;
    }
    EXPECT_LT(Position(paths, "root\\sub"), Position(paths, "root\\sub\\c.txt"));
    EXPECT_EQ(entries[Position(paths, "root\\a.txt")].size, 4u);
    // Walked flat, the entries are the folder's files only.
    EXPECT_EQ(CPackFile::ListEntries("root", false, entries), 1u) << "the folder's files only";

    // Each list fills at most room slots and answers how many it filled. Only two empty folders
    // exist, so that list stops at 2.
    for (std::size_t room : {0, 1, 2}) {
        std::vector<std::string> small(room);
        EXPECT_EQ(CPackFile::ListFiles("root", true, small), room);
        EXPECT_EQ(CPackFile::ListFolders("root", true, small), room);
        EXPECT_EQ(CPackFile::ListEmptyFolders("root", true, small), std::min<std::size_t>(room, 2));
        std::vector<PackFolders::FoundEntry> few(room);
        EXPECT_EQ(CPackFile::ListEntries("root", true, few), room);
    }
}

TEST_F(FolderWalks, ALinkIsNeverFollowed) {
    std::filesystem::create_directory("cycle");
    // The link points to cycle's parent. It is counted as an entry but never walked, so the count
    // comes to 1 entry and 0 folders.
    std::filesystem::create_directory_symlink("..", "cycle/up");
    EXPECT_EQ(CPackFile::CountEntries("cycle", true), 1u);
    EXPECT_EQ(CPackFile::CountFolders("cycle", true), 0u);
}

TEST_F(FolderWalks, MakePathTakesTheLastComponentForAFileName) {
    // The last component is taken as a file name, so only made/one is created.
    EXPECT_TRUE(CPackFile::MakePath("made\\one\\file.txt"));
    EXPECT_TRUE(std::filesystem::is_directory("made/one"));
    EXPECT_FALSE(std::filesystem::exists("made/one/file.txt"));
    // A trailing separator makes every component a folder.
    EXPECT_TRUE(CPackFile::MakePath("made/two/"));
    EXPECT_TRUE(std::filesystem::is_directory("made/two"));
    // A name with no folder part has nothing to make and still succeeds.
    EXPECT_TRUE(CPackFile::MakePath("plain.txt"));
    // a.txt is a file, so no folder can be made below it.
    EXPECT_FALSE(CPackFile::MakePath("root\\a.txt\\below\\x.txt")) << "a file in the way";
}

}  // namespace
