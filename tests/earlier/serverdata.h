// A scratch game installation for the game-server loads: tables written with the table writer
// into ../9Data/Torvane/ of a run folder, records built field by field, and the assertion lines
// a load wrote (the clock is fixed and a dying load is a forked child in the same folder, so
// its lines are found by the parent).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/assertclass.h"
#include "foundation/data/tvdfile.h"
#include "foundation/debuglog.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/filebytes.h"
#include "tests/support/localtime.h"
#include "tests/support/scratchdir.h"

namespace serverdata {

// A record of a given size, filled field by field (little-endian numbers, NUL-padded texts).
class Record {
public:
    explicit Record(std::size_t size) : m_bytes(size, '\0') {}
    Record& U16(std::size_t at, std::uint16_t value) { return Put(at, value, 2); }
    Record& U32(std::size_t at, std::uint32_t value) { return Put(at, value, 4); }
    Record& Text(std::size_t at, const std::string& text) {
        m_bytes.replace(at, text.size(), text);
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    Record& Put(std::size_t at, std::uint32_t value, int width) {
        for (int i = 0; i < width; ++i) m_bytes[at + i] = static_cast<char>(value >> (8 * i));
        return *this;
    }
    std::string m_bytes;
};

inline std::time_t FixedClock() { return LocalTime(2011, 3, 4, 10, 20, 30); }

class ServerDataTest : public testing::Test {
protected:
    ServerDataTest() {
        std::filesystem::create_directories("run");
        std::filesystem::create_directories("9Data/Torvane");
        std::filesystem::current_path("run");
        LogClock::Set(FixedClock);
    }
    ~ServerDataTest() override { LogClock::Set(nullptr); }

    // Writes the table (check number, record size, records) with the table writer.
    static void WriteTable(const std::string& name, std::uint32_t check, std::uint32_t size,
                           const std::vector<Record>& records) {
        TvdBuilder builder(check, size);
        for (const Record& record : records) builder.AddRaw(record.Bytes());
        WriteBytes("../built.tvd", builder.Bytes());
        TvdFile table;
        ASSERT_TRUE(table.Load("../built.tvd"));
        ASSERT_TRUE(table.Save("../9Data/Torvane/" + name));
    }

    // The assertion lines written so far, without their time.
    static std::vector<std::string> AssertLines() {
        std::ifstream in("Assert2011030410.txt");
        std::vector<std::string> lines;
        const std::string prefix = "10:20:30 : AssertClass::ac_AssertFail : ";
        for (std::string line; std::getline(in, line);)
            lines.push_back(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line);
        return lines;
    }

    ScratchDir m_dir;
};

}  // namespace serverdata
