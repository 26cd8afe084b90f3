// The table test of the earlier edition's procedure wrappers. A row calls one wrapper and tells
// in one line what it answered and what its outputs hold; the row runs three times: against
// the sandbox while the stand-in answers, against the sandbox while it answers nothing
// (@kvx_silent), and on a statement that was never opened, so that the call does not run.
// Each time the stand-in's record of its inputs (@kvx_in) shows what the call bound.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>

#include "tests/foundation/dbtest.h"

namespace WrapperTable {

// Rows of the test's own that a row works on; the texts of a row write {c}, {u}, {id} and
// {k} for them, {k+1} and {k+2} for the keys after key.
struct Ids {
    std::uint32_t charNo = 0;
    std::uint32_t userNo = 0;
    std::string id;
    std::uint64_t key = 0;  // an item key, a guild, report or order number
};

struct Row {
    const char* name;
    // Prepares what the call needs (through plain SQL, never through a stand-in), calls the
    // wrapper and tells what came back.
    std::function<std::string(CODBCStatement&, const Ids&)> call;
    std::string inputs;    // @kvx_in after the call
    std::string answered;  // told while the stand-in answers
    std::string silent;    // told while the stand-in answers nothing
    std::string notRun;    // told when the call does not run
};

inline void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// A family of rows: the database they run on and how a run gets rows of its own.
struct Family {
    const char* database;
    std::function<Ids(CODBCStatement&)> newIds;
};

// A number no other test process uses: the process id and a running number.
inline std::uint32_t UniqueNumber() {
    static std::uint32_t next = 0;
    return static_cast<std::uint32_t>(::getpid()) * 1000u + ++next % 1000u;
}

// The parts of a told line, written one after the other: true or false, numbers in decimal
// (bytes too), texts as they are.
template <class... Parts>
std::string Tell(const Parts&... parts) {
    std::ostringstream out;
    auto put = [&out](const auto& part) {
        using T = std::decay_t<decltype(part)>;
        if constexpr (std::is_same_v<T, bool>)
            out << (part ? "true" : "false");
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            out << static_cast<std::int64_t>(part);
        else if constexpr (std::is_integral_v<T>)
            out << static_cast<std::uint64_t>(part);
        else
            out << part;
    };
    (put(parts), ...);
    return out.str();
}

// Bytes as the stand-ins record them: the length, then the first four and the last four in
// hex.
inline std::string Digest(std::span<const std::uint8_t> bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    auto hex = [&](std::size_t from, std::size_t count) {
        std::string text;
        for (std::size_t i = from; i < from + count; ++i) {
            text += kHex[bytes[i] >> 4];
            text += kHex[bytes[i] & 15];
        }
        return text;
    };
    const std::size_t n = bytes.size() < 4 ? bytes.size() : 4;
    return std::to_string(bytes.size()) + ":" + hex(0, n) + ".." + hex(bytes.size() - n, n);
}

// Bytes in hex for a SQL literal X'...'.
inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : bytes) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

// Fills the bytes with a pattern whose every byte tells its place, zeros included.
template <class Bytes>
Bytes Pattern() {
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 7 + 1) % 251);
    return bytes;
}

// The rows of the open cursor, each as its first columns joined by ':', rows by ';'; then
// the cursor is closed.
inline std::string Rows(CODBCStatement& db, int columns) {
    std::string text;
    while (db.Fetch()) {
        if (!text.empty()) text += ';';
        for (int c = 0; c < columns; ++c) {
            std::string value;
            db.GetString(value);
            text += (c ? ":" : "") + value;
        }
    }
    db.CloseCursor();
    return text;
}

// The value of a session variable as text; empty for NULL.
inline std::string SessionText(CODBCStatement& db, const char* variable) {
    std::string value;
    if (db.Execute("SELECT %s", variable) && db.Fetch()) db.GetString(value);
    db.CloseCursor();
    return value;
}

inline std::string Expand(std::string text, const Ids& ids) {
    const std::pair<const char*, std::string> marks[] = {{"{c}", std::to_string(ids.charNo)},
                                                         {"{u}", std::to_string(ids.userNo)},
                                                         {"{id}", ids.id},
                                                         {"{k}", std::to_string(ids.key)},
                                                         {"{k+1}", std::to_string(ids.key + 1)},
                                                         {"{k+2}", std::to_string(ids.key + 2)}};
    for (const auto& [mark, value] : marks)
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, std::string(mark).size(), value);
    return text;
}

inline void Check(const Family& family, const Row& row) {
    Ids ids;
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "the stand-in answers nothing" : "the stand-in answers");
        CDBObject db;
        DbTest::Open(db, family.database);
        ids = family.newIds(db);
        ASSERT_TRUE(db.Execute("SET @kvx_in = NULL, @kvx_silent = %d", silent ? 1 : 0));
        EXPECT_EQ(row.call(db, ids), Expand(silent ? row.silent : row.answered, ids));
        EXPECT_EQ(SessionText(db, "@kvx_in"), Expand(row.inputs, ids));
    }
    SCOPED_TRACE("the call does not run");
    CDBObject closed;
    EXPECT_EQ(row.call(closed, ids), Expand(row.notRun, ids));
}

}  // namespace WrapperTable
