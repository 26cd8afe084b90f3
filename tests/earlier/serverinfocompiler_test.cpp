// The server-info compiler over scratch folders: which text files become ".kxf" files, the
// lines and beeps it reports, how read and write failures end or pass, that an output is
// replaced only when written whole, that long folders are searched whole, that without the
// program's folder nothing is converted, and that the current reader reads what it wrote. The
// folder search it walks with is checked on its own at the end.
#include "earlier/files/serverinfocompiler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "earlier/files/filefinder.h"
#include "foundation/data/descramble.h"
#include "foundation/msglist.h"
#include "foundation/script/serverinfo.h"
#include "tests/support/filebytes.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/scratchdir.h"
#include "tests/support/serverinfoscript.h"

namespace {

namespace fs = std::filesystem;

class Compiler : public ::testing::Test {
protected:
    // Each test starts with a program folder inside its scratch directory; LongFolders replaces it
    // with a longer one.
    void SetUp() override { UseProgramFolder(dir.path().string() + "/program/"); }
    // The program's folder (with its closing "/"), its script folder made below it.
    void UseProgramFolder(const std::string& folder) {
        program = folder;
        // The script folder always lies below the program folder, so tests write their inputs
        // where the compiler looks.
        scripts = program + ServerInfoCompiler::kScriptFolder;
        fs::create_directories(scripts);
    }
    // Runs the command; its lines with the script folder written as "D/".
    std::vector<std::string> Run() {
        // A new compiler on each run, writing into the same line store and beep counter.
        ServerInfoCompiler(messages).CreateKxfFiles(program);
        std::vector<std::string> lines = messages.Lines();
        for (std::string& line : lines)
            if (const auto at = line.find(scripts); at != std::string::npos)
                line.replace(at, scripts.size(), "D/");
        return lines;
    }
    fs::path Script(const std::string& name) const { return fs::path(scripts) / name; }
    void Write(const std::string& name, const std::string& bytes) {
        WriteBytes(Script(name), bytes);
    }
    std::string Read(const std::string& name) const { return ReadBytes(Script(name)); }
    // The expected output: the compiler must write exactly what DescrambleBuffer makes of the
    // source bytes.
    static std::string Scrambled(std::string bytes) {
        DescrambleBuffer(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
        return bytes;
    }
    // Regular files only, sorted by byte value, so folders put in the way never appear and the
    // order is fixed.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scripts))
            if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    ScratchDir dir;
    std::string program;
    std::string scripts;
    int beeps = 0;
    // Counts each beep the store signals; the tests expect one per output that fails to be
    // written.
    MsgLineStore messages{[this] { ++beeps; }};
};

struct Case {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<std::string> lines;
    std::vector<std::string> after;  // the folder's files (not folders) afterwards
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CompilerCases : public Compiler, public ::testing::WithParamInterface<Case> {};

TEST_P(CompilerCases, ConvertsTheTextFilesOfTheFolder) {
    for (const auto& [name, bytes] : GetParam().files) Write(name, bytes);
    EXPECT_EQ(Run(), GetParam().lines);
    EXPECT_EQ(Files(), GetParam().after);
    EXPECT_EQ(beeps, 0);
    // Each .kxf output must match its source, and its extension is .kxf even when the source ended
    // in .TXT.
    for (const std::string& name : GetParam().after)
        if (name.ends_with(".kxf")) {
            const std::string text = name.substr(0, name.size() - 4);
            const std::string source = GetParam().files.contains(text + ".txt")
                                           ? GetParam().files.at(text + ".txt")
                                           : GetParam().files.at(text + ".TXT");
            EXPECT_EQ(Read(name), Scrambled(source)) << name;
        }
}

// Text files match by extension in any case and convert in byte order of their names, so
// upper-case C comes first; only the last extension is swapped (a.b.txt to a.b.kxf), d.txt.bak is
// no text file, and an empty text gives no line and no output.
INSTANTIATE_TEST_SUITE_P(
    Folders, CompilerCases,
    ::testing::Values(
        Case{"NoTextFiles", {{"notes.ini", "x"}}, {"OK - Create KXF."}, {"notes.ini"}},
        Case{"AnEmptyTextIsSkippedSilently",
             {{"Empty.txt", ""}},
             {"OK - Create KXF."},
             {"Empty.txt"}},
        Case{"EveryTextFileInNameOrderAnyCase",
             {{"b.txt", "second"}, {"a.b.txt", "first"}, {"C.TXT", "upper"}, {"d.txt.bak", "no"}},
             {"OK - D/C.kxf File Write.", "OK - D/a.b.kxf File Write.", "OK - D/b.kxf File Write.",
              "OK - Create KXF."},
             {"C.TXT", "C.kxf", "a.b.kxf", "a.b.txt", "b.kxf", "b.txt", "d.txt.bak"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Compiler, TheCurrentReaderReadsTheConvertedScript) {
    const std::string text = ServerInfoScript::Text("DRIVER={SQL Server};DATABASE=ops");
    Write("Ops.txt", text);
    Run();
    EXPECT_EQ(Read("Ops.kxf"), Scrambled(text)) << "every byte, line ends included";
    // The current reader parses the converted file back to the same connection text.
    CServerInfo info;
    ASSERT_TRUE(info.Load(Script("Ops").string()));
    ODBC_INFO entry;
    ASSERT_TRUE(info.FindOdbcInfo(entry, 0, 0, 5));
    EXPECT_EQ(entry.connection, "DRIVER={SQL Server};DATABASE=ops");
}

// The old output is longer than the new one, so equality proves it was truncated and not
// overwritten in place.
TEST_F(Compiler, AnExistingOutputIsReplaced) {
    Write("World1.txt", "new text");
    Write("World1.kxf", "an old and longer scrambled script");
    EXPECT_EQ(Run(),
              (std::vector<std::string>{"OK - D/World1.kxf File Write.", "OK - Create KXF."}));
    EXPECT_EQ(Read("World1.kxf"), Scrambled("new text"));
}

TEST_F(Compiler, AReadFailureEndsTheCommandWithoutTheOkLine) {
    Write("a.txt", "converted before");
    // A link to a missing file cannot be read, and c.txt is a folder; the link fails first, ending
    // the command with a.kxf written and d.txt never reached.
    fs::create_symlink(Script("missing"), Script("b.txt"));
    fs::create_directory(Script("c.txt"));
    Write("d.txt", "never reached");
    // A read failure ends the run with the ERROR line in place of the OK line, and without a beep.
    EXPECT_EQ(Run(), (std::vector<std::string>{"OK - D/a.kxf File Write.", "ERROR - Create KXF."}));
    EXPECT_TRUE(fs::exists(Script("a.kxf"))) << "what was converted before stays";
    EXPECT_FALSE(fs::exists(Script("d.kxf")));
    EXPECT_EQ(beeps, 0);

    fs::remove(Script("b.txt"));
    // With the link gone, the folder named c.txt is the first failure and ends the run the same
    // way.
    EXPECT_EQ(Run().back(), "ERROR - Create KXF.") << "a folder is no text to read";
}

TEST_F(Compiler, AnOutputThatCannotBeWrittenIsReportedAndTheNextGoesOn) {
    Write("a.txt", "read-only output");
    Write("a.kxf", "kept");
    ::chmod(Script("a.kxf").c_str(), 0444);
    Write("b.txt", "a folder in the way");
    // A read-only output and a folder in the output's place both fail at writing.
    fs::create_directory(Script("b.kxf"));
    Write("c.txt", "written");
    // Write failures are reported file by file while the run goes on to c.txt and ends with OK.
    EXPECT_EQ(Run(), (std::vector<std::string>{"ERROR - D/a.kxf File Write Error!.",
                                               "ERROR - D/b.kxf File Write Error!.",
                                               "OK - D/c.kxf File Write.", "OK - Create KXF."}));
    // One beep for each failed write.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(Read("a.kxf"), "kept");
    EXPECT_EQ(Read("c.kxf"), Scrambled("written"));
}

TEST_F(Compiler, AFailedWriteKeepsTheOldOutputWhole) {
    const std::string text(4096, 'x');
    Write("Big.txt", text);
    Write("Big.kxf", "the good old one");
    Write("Small.txt", "fits");
    {
        // Caps the size of files written while it lives, so the 4096-byte output cannot be written
        // whole.
        FileSizeLimit limit(100);
        // A write cut short is reported as a create error, unlike the write errors above, and the
        // run goes on to Small.txt.
        EXPECT_EQ(Run(),
                  (std::vector<std::string>{"ERROR - D/Big.kxf Create Error!.",
                                            "OK - D/Small.kxf File Write.", "OK - Create KXF."}));
    }
    EXPECT_EQ(beeps, 1);
    // The old output keeps its bytes, and the folder holds no extra file.
    EXPECT_EQ(Read("Big.kxf"), "the good old one");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Big.kxf", "Big.txt", "Small.kxf", "Small.txt"}))
        << "no part-written file is left beside it";
}

// The program's folder padded to length bytes (closing "/" included) below root, in names
// short enough for any file system.
std::string FolderOfLength(const fs::path& root, std::size_t length) {
    // Adds 51-byte folder names while more than 101 bytes remain, then one name of q letters
    // ending exactly at length, so no name passes 100 bytes; e.g. a 21-byte start and length 200
    // give two p folders (123 bytes), then 76 q letters and '/'. length must exceed the start's
    // size.
    std::string folder = root.string() + "/";
    while (length - folder.size() > 101) folder += std::string(50, 'p') + "/";
    folder += std::string(length - folder.size() - 1, 'q') + "/";
    return folder;
}

// Search folders of 255 to 258 bytes leave a pattern of 259 bytes or less only when the mask is
// cut to "*.tx", "*.t", "*." or "*"; one near 300 bytes would lose the mask and part of the
// folder. The decoys are what such cut masks match.
class LongFolders : public Compiler, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LongFolders, ConvertExactlyTheirTextFiles) {
    const std::size_t scriptFolder = std::string(ServerInfoCompiler::kScriptFolder).size();
    // Subtracts the script folder's own length so that the script folder's path totals the
    // parameter's bytes.
    UseProgramFolder(FolderOfLength(dir.path(), GetParam() - scriptFolder));
    ASSERT_EQ(scripts.size(), GetParam());
    // Each file holds its own name; c.tx, d.t and e. are what a cut mask would match, and f.ini
    // matches none.
    for (const char* name : {"a.txt", "b.txt", "c.tx", "d.t", "e.", "f.ini"}) Write(name, name);
    // Only the two .txt files convert, whatever the folder length.
    EXPECT_EQ(Run(), (std::vector<std::string>{"OK - D/a.kxf File Write.",
                                               "OK - D/b.kxf File Write.", "OK - Create KXF."}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.kxf", "a.txt", "b.kxf", "b.txt", "c.tx", "d.t",
                                                 "e.", "f.ini"}));
    // b.kxf is built from the content of b.txt, which is its own name.
    EXPECT_EQ(Read("b.kxf"), Scrambled("b.txt"));
}

INSTANTIATE_TEST_SUITE_P(SearchFolderBytes, LongFolders,
                         ::testing::Values(255u, 256u, 257u, 258u, 300u));

TEST_F(Compiler, WithoutTheProgramsFolderNothingIsConverted) {
    // The current folder has scripts of its own; they are not the program's.
    fs::create_directories(dir.path() / ServerInfoCompiler::kScriptFolder);
    // A script of the same name in the current folder must stay unconverted.
    WriteBytes(dir.path() / ServerInfoCompiler::kScriptFolder / "World1.txt", "current folder");
    Write("World1.txt", "program folder");
    program.clear();  // what the program's folder is when its path cannot be read
    // An empty program folder gives only the ERROR line.
    EXPECT_EQ(Run(), std::vector<std::string>{"ERROR - Create KXF."});
    // Neither the current folder's script nor the program's is converted.
    EXPECT_FALSE(fs::exists(dir.path() / ServerInfoCompiler::kScriptFolder / "World1.kxf"));
    EXPECT_FALSE(fs::exists(Script("World1.kxf")));
}

TEST(FileFinder, WalksTheMatchesWithTheirSizesAndAttributes) {
    ScratchDir dir;
    WriteBytes(dir.path() / "b.txt", "12345");
    WriteBytes(dir.path() / "a.TXT", "1");
    ::chmod((dir.path() / "a.TXT").c_str(), 0444);
    fs::create_directory(dir.path() / "sub.txt");
    WriteBytes(dir.path() / "other.ini", "");

    CFileFinder finder;
    // Before any search the name is null.
    EXPECT_FALSE(finder.GetFileName()) << "no search open";
    // After SetPattern, the first FindNext returns the first match, so no FindFirst is needed.
    finder.SetPattern(dir.path().string() + "/", "*.txt");
    std::vector<std::string> seen;
    // Each match is recorded as name, then size or dir, then ro when read-only.
    while (finder.FindNext())
        seen.push_back(*finder.GetFileName() + ":" +
                       (finder.IsSubDirectory() ? "dir" : std::to_string(finder.GetFileSize())) +
                       (finder.IsReadOnly() ? ":ro" : ""));
    // *.txt matches a.TXT in any case and includes the folder sub.txt; other.ini is left out.
    EXPECT_EQ(seen, (std::vector<std::string>{"a.TXT:1:ro", "b.txt:5", "sub.txt:dir"}));
    // Walking past the last match closes the search: no name and size 0.
    EXPECT_FALSE(finder.GetFileName()) << "the search closed at its end";
    EXPECT_EQ(finder.GetFileSize(), 0u);

    // A mask without a folder searches the current folder.
    ASSERT_TRUE(finder.FindFirst("*"));
    std::vector<std::string> all;
    do {
        // Among directories, only . and .. are not counted as subdirectories, so this picks out
        // just the dot entries.
        if (finder.IsDirectory() && !finder.IsSubDirectory()) all.push_back(*finder.GetFileName());
    } while (finder.FindNext());
    EXPECT_EQ(all, (std::vector<std::string>{".", ".."})) << "the current folder without a path";
}

}  // namespace
