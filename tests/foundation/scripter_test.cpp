// The script reader: formats, data lines, comments, includes and chunk files.
#include "foundation/script/scripter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "foundation/bytecursor.h"
#include "foundation/data/descramble.h"
#include "tests/support/gameinstallation.h"

namespace {

// Reads a plain script from text; the reader-wide settings are left as the test found them.
bool LoadText(Scripter& reader, const std::string& text) { return reader.LoadScript("test", text); }

// -999 marks a field with no value; no script here uses that number.
std::int32_t Int(const Scripter& reader, int record, int field) {
    return reader.GetFieldInt(record, field).value_or(-999);
}

std::string Text(const Scripter& reader, int record, int field) {
    return std::string(reader.GetFieldText(record, field).value_or("<none>"));
}

// True only when some message line matches the whole text exactly.
bool HasMessage(const Scripter& reader, const std::string& line) {
    for (int i = 0; i < reader.GetMessageCount(); ++i)
        if (*reader.GetMessageLine(i) == line) return true;
    return false;
}

TEST(Scripter, PacksFieldsAtTheirOffsets) {
    Scripter reader;
    ASSERT_TRUE(LoadText(reader,
                         "#DEFINE A <ID> <STRING> <FLOAT> #ENDDEFINE\n"
                         "A 7, \"seven\", 1.5\n#END"));
    ASSERT_EQ(reader.GetDataCount(), 1);
    // An <ID> takes 4 bytes at offset 0, a <STRING> 512 bytes at 4 and a <FLOAT> 4 bytes at 516,
    // so the record is 4 + 512 + 4 = 520 bytes.
    EXPECT_EQ(reader.GetData(0)->values.size(), 520u);
    const std::uint8_t* base = reader.GetDataBytes(0);
    EXPECT_EQ(reader.GetField(0, 0) - base, 0);
    EXPECT_EQ(reader.GetField(0, 1) - base, 4);
    EXPECT_EQ(reader.GetField(0, 2) - base, 516);
    // A field past the format's three gives null.
    EXPECT_EQ(reader.GetField(0, 3), nullptr);
    EXPECT_EQ(Int(reader, 0, 0), 7);
    EXPECT_EQ(Text(reader, 0, 1), "seven");
    float value;
    // memcpy reads the float without relying on the byte buffer's alignment and without breaking
    // aliasing rules.
    std::memcpy(&value, reader.GetField(0, 2), 4);
    EXPECT_EQ(value, 1.5f);
}

TEST(Scripter, ReadsValuesOfEveryKind) {
    Scripter reader;
    ASSERT_TRUE(LoadText(reader,
                         "#DEFINE A <ID> <STRING> #ENDDEFINE\n"
                         "#DEFINE B A [INTEGER] #ENDDEFINE\n"
                         "#define K <SHORTKEY> <hex> <FILENAME> <INTEGER> #enddefine\n"
                         "B 1, \"\", 2\n"
                         "b 3,\n  \"spread\",\n 4\n"
                         "K \"A\" ff \"c:\\path\\file.txt\" -12\n#END"));
    // B begins with A's two fields and adds an INTEGER, so its types read 0 (ID), 8 (STRING), 3
    // (INTEGER). Keywords, format names and type names match in any case, as the lowercase
    // #define, b and <hex> show.
    ASSERT_EQ(reader.GetFormatCount(), 3);
    EXPECT_EQ(reader.GetFormat(1)->fieldTypes, (std::vector<std::int32_t>{0, 8, 3}));
    ASSERT_EQ(reader.GetDataCount(), 3);
    EXPECT_EQ(Text(reader, 0, 1), "");
    EXPECT_EQ(Int(reader, 0, 2), 2);
    // The b line is spread over three lines; commas and line breaks both separate its values.
    EXPECT_EQ(Int(reader, 1, 0), 3);
    EXPECT_EQ(Text(reader, 1, 1), "spread");
    EXPECT_EQ(Int(reader, 1, 2), 4);
    // A SHORTKEY of "A" stores the character's code, 65; the hex field reads ff as 255.
    EXPECT_EQ(Int(reader, 2, 0), 65);
    EXPECT_EQ(Int(reader, 2, 1), 255);
    // FILENAME keeps the backslashes as written.
    EXPECT_EQ(Text(reader, 2, 2), "c:\\path\\file.txt");
    EXPECT_EQ(Int(reader, 2, 3), -12);
    EXPECT_TRUE(reader.IsDataOfFormat(2, 2));
    // Index 3 is past both the three records and the three formats, so the check gives false.
    EXPECT_FALSE(reader.IsDataOfFormat(3, 2));
}

TEST(Scripter, CommentsAndTheirMarkers) {
    Scripter reader;
    EXPECT_FALSE(LoadText(reader,
                          "#DEFINE A <INTEGER> #ENDDEFINE ; A 99\n"
                          ";A 98\n"
                          "/* A 97 */ A 1\n"
                          "/*X */\n"
                          "#REMARKLINE //\n"
                          "// A 96\n"
                          "A ; 3\n#END"));
    ASSERT_EQ(reader.GetDataCount(), 2);
    EXPECT_EQ(Int(reader, 0, 0), 1);
    EXPECT_EQ(Int(reader, 1, 0), 0);
    EXPECT_TRUE(HasMessage(reader, "/*X - UNKNOWNED."));
    EXPECT_TRUE(HasMessage(reader, "3 - UNKNOWNED."));
}

TEST(Scripter, AnUnknownTokenIsAnErrorButTheRestLoads) {
    Scripter reader;
    // The error is counted and reported, but the line after it still loads as record 1.
    EXPECT_FALSE(LoadText(reader, "#DEFINE A <INTEGER> #ENDDEFINE\nA 1\nbogus\nA 2\n#END"));
    EXPECT_TRUE(HasMessage(reader, "bogus - UNKNOWNED."));
    EXPECT_TRUE(HasMessage(reader, "TOTAL Data 2 Defined, 1 Errors"));
    EXPECT_EQ(Int(reader, 1, 0), 2);
}

TEST(Scripter, FormatErrors) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
        int formats;
    } cases[] = {
        {"unknown field type", "#DEFINE A <INT> <ID> #ENDDEFINE",
         "<INT> - FORMAT DEFINING, UNKNOWNED PARAMATER.", 1},
        {"definition cut off", "#DEFINE A <ID>", "FORMAT DEFINNING, EOF Come.", 0},
        {"data line cut off", "#DEFINE A <ID> <ID> #ENDDEFINE A 1", "DATA DEFINNING, EOF Come", 1},
    };
    // An unknown field type still leaves its format counted, while a definition cut off by the end
    // of the text adds none.
    for (const Case& c : cases) {
        Scripter reader;
        EXPECT_FALSE(LoadText(reader, c.text)) << c.name;
        EXPECT_TRUE(HasMessage(reader, c.message)) << c.name;
        EXPECT_EQ(reader.GetFormatCount(), c.formats) << c.name;
    }
}

TEST(Scripter, AScriptEndingInALineBreakWithoutEndLoads) {
    Scripter reader;
    // Lines end in CR LF and there is no #END; the end of the text closes the last data line
    // instead.
    EXPECT_TRUE(LoadText(reader, "#DEFINE A <INTEGER> #ENDDEFINE\r\nA 1\r\n"));
    EXPECT_TRUE(HasMessage(reader, "TOTAL Data 1 Defined, 0 Errors"));
}

class ScripterFiles : public ::testing::Test {
protected:
    // Scrambling and the extension are reader-wide settings, so every test here starts and ends
    // with both cleared.
    void SetUp() override {
        Scripter_SetScrambled(0);
        Scripter_SetExtension(nullptr);
    }
    void TearDown() override { SetUp(); }
    TempDir dir;
};

TEST_F(ScripterFiles, LoadFileAppendsTheExtensionAndUnscrambles) {
    std::string text = "#DEFINE A <INTEGER> #ENDDEFINE A 5\n";
    // The file holds the text as DescrambleBuffer leaves it, and the reader, with scrambling on,
    // must get the plain text back.
    DescrambleBuffer(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    dir.Write("Name.kxf", text);
    dir.Write("Name.txt.kxf", text);
    Scripter_SetScrambled(1);
    Scripter_SetExtension(".kxf");
    // The extension is added even to a name that already has one, and the upper-case NAME must
    // reach the same file.
    for (const char* name : {"Name", "Name.txt", "NAME"}) {
        Scripter reader;
        EXPECT_TRUE(reader.LoadFile(dir.Path(name))) << name;
        EXPECT_EQ(Int(reader, 0, 0), 5) << name;
    }
}

TEST_F(ScripterFiles, AMissingFileIsAnOpenError) {
    Scripter reader;
    EXPECT_FALSE(reader.LoadFile(dir.Path("none")));
    // A failed open writes a line of 63 dashes first, then a line starting with the open error.
    EXPECT_EQ(*reader.GetMessageLine(0), std::string(63, '-'));
    EXPECT_EQ(reader.GetMessageLine(1)->rfind("FILE OPEN ERROR(Code = 2) - ", 0), 0u);
}

TEST_F(ScripterFiles, IncludesRelativeToTheIncludingFileWithoutChangingDirectory) {
    // The included file also sets // as the line marker, and that marker still applies in the
    // including file, so "// A 6" is skipped and only 7 and 8 load.
    dir.Write("sub/formats.txt", "#DEFINE A <INTEGER> #ENDDEFINE\n#REMARKLINE //\n");
    dir.Write("sub/main.txt", "#INCLUDE \"formats.txt\"\n// A 6\nA 7\nA 8\n");
    const auto before = std::filesystem::current_path();
    Scripter reader;
    EXPECT_TRUE(reader.LoadFile(dir.Path("sub/main.txt")));
    // The include is found next to main.txt without the working directory being changed.
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_EQ(reader.GetDataCount(), 2);
    EXPECT_EQ(Int(reader, 1, 0), 8);
    EXPECT_TRUE(HasMessage(reader, "Include Format 1 Defined, 0 Errors"));
}

TEST_F(ScripterFiles, AnIncludeLoopStopsWithAnError) {
    // A file that includes itself has to stop at a depth limit instead of recursing without end.
    dir.Write("self.txt", "#INCLUDE \"self.txt\"\n");
    Scripter reader;
    EXPECT_FALSE(reader.LoadFile(dir.Path("self.txt")));
    bool reported = false;
    for (int i = 0; i < reader.GetMessageCount(); ++i)
        reported |= reader.GetMessageLine(i)->rfind("INCLUDE DEPTH ERROR", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_F(ScripterFiles, ChunkFilesRoundTrip) {
    const std::string chunks = dir.Path("chunks.bin");
    Scripter writer;
    // #WRITE stores the formats and data read so far in a binary chunk file, and a second reader
    // gets them back through #READ.
    ASSERT_TRUE(LoadText(
        writer, "#DEFINE A <ID> <STRING> #ENDDEFINE A 3 \"three\"\n#WRITE \"" + chunks + "\"\n"));
    EXPECT_TRUE(HasMessage(writer, chunks + " - WRITE OK"));
    Scripter reader;
    ASSERT_TRUE(LoadText(reader, "#READ \"" + chunks + "\"\n"));
    EXPECT_TRUE(HasMessage(reader, chunks + " - READ OK"));
    EXPECT_EQ(reader.GetFormat(0)->name, "A");
    EXPECT_EQ(Int(reader, 0, 0), 3);
    EXPECT_EQ(Text(reader, 0, 1), "three");
}

TEST_F(ScripterFiles, ABrokenChunkFileAddsNothing) {
    // A well-formed file: one chunk with a 32-bit tag and a 32-bit length of 12, then 12 bytes
    // whose second word, 4, is the size of the four bytes "abcd".
    std::string good(8, '\0');
    WriteU32le(reinterpret_cast<std::uint8_t*>(good.data()), 0x22222222);
    WriteU32le(reinterpret_cast<std::uint8_t*>(good.data()) + 4, 12);
    good += std::string("\0\0\0\0\4\0\0\0abcd", 12);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in a chunk header", good + "\x22\x22"},
        {"length past the end", good + std::string("\x22\x22\x22\x22\xff\0\0\0", 8)},
        {"unknown tag", good + std::string("\x33\x33\x33\x33\0\0\0\0", 8)},
        {"record size against its length", good.substr(0, 12) + std::string("\5\0\0\0abcd", 8)},
    };
    // Each broken file keeps the good chunk in front, so a count of 0 shows that a failed read
    // keeps nothing it read before the error.
    for (const Case& c : cases) {
        const std::string path = dir.Write("bad.bin", c.bytes);
        Scripter reader;
        EXPECT_FALSE(LoadText(reader, "#READ \"" + path + "\"")) << c.name;
        EXPECT_TRUE(HasMessage(reader, path + " - READ ERROR")) << c.name;
        EXPECT_EQ(reader.GetDataCount(), 0) << c.name;
    }
    const std::string path = dir.Write("good.bin", good);
    Scripter reader;
    EXPECT_TRUE(LoadText(reader, "#READ \"" + path + "\""));
    EXPECT_EQ(reader.GetDataCount(), 1);
    EXPECT_EQ(reader.GetField(0, 0), nullptr);
}

}  // namespace
