// What the character and game-log database tests share: an item table with one item of every
// item class, the world databases of the sandbox, and characters, item keys and key makers of a
// test's own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "foundation/db/gamedb.h"
#include "foundation/itemkey.h"
#include "tests/foundation/dbtest.h"
#include "tests/foundation/tvdbuilder.h"
#include "tests/support/gameinstallation.h"

namespace GameDbTest {

// The test item table holds item 100 + c of item class c, for c = 0 to 28 (28 has no layout).
constexpr std::uint32_t kHighestTestClass = 28;
constexpr std::uint32_t ItemOfClass(std::uint32_t itemClass) { return 100 + itemClass; }

inline const ItemDataBox& ItemBox() {
    static const ItemDataBox box = [] {
        TvdBuilder builder(ItemInfoRecord::kFormatKey, ItemInfoRecord::kSize);
        for (std::uint32_t c = 0; c <= kHighestTestClass; ++c) {
            std::string record(ItemInfoRecord::kSize, '\0');
            const std::uint32_t id = ItemOfClass(c);
            record[0] = static_cast<char>(id & 0xFF);
            record[1] = static_cast<char>(id >> 8);
            const std::string name = "Item" + std::to_string(c);
            record.replace(ItemInfoRecord::kName, name.size(), name);
            record[ItemInfoRecord::kClass] = static_cast<char>(c);
            builder.AddRaw(record);
        }
        TempDir dir;
        return ItemDataBox(dir.Write("ItemInfo.tvd", builder.Bytes()), false);
    }();
    return box;
}

// A key maker whose keys no other test process makes: a key tells only its world, second and
// serial, and every maker's serials start at 0, so its clock stands in a second after 2001 of
// this process's own (64 for each process id) and moves on only when a second's keys are made.
inline ItemKeyMaker OwnKeyMaker() {
    static int makers = 0;
    auto second = std::make_shared<std::time_t>(978307200 + ::getpid() * 64 + ++makers);
    return ItemKeyMaker([second] { return *second; }, [second] { ++*second; });
}

// A character database of the sandbox that knows the test item table.
class WorldDB : public CGameDB {
public:
    explicit WorldDB(int world = 1) : CGameDB(ItemBox()) {
        DbTest::Open(*this, ("kvx_character" + std::to_string(world)).c_str());
    }
};

// Numbers no other test process uses: the process id and a running number, as a 64-bit item
// key or as a 32-bit number (account numbers, tournament keys). A long run outlives the process
// ids (they wrap at pid_max) while the rows of earlier processes stay, so the numbers also carry
// the minute the process made its first one.
inline std::uint32_t StartMinute() {
    static const auto minute = static_cast<std::uint32_t>(std::time(nullptr) / 60 % 60);
    return minute;
}
// The minute stands where an item key keeps its minute, so the key still reads as a time.
inline std::uint64_t UniqueNumber() {
    static std::uint32_t next = 0;
    return (std::uint64_t{StartMinute()} << 32) | (static_cast<std::uint64_t>(::getpid()) << 16) |
           ++next;
}
// The process id takes the low 25 bits and the minute, 32 of them round, the five above, so
// that the number stays a positive 32-bit integer.
inline std::uint32_t UniqueNumber32() {
    static std::uint32_t next = 0;
    return (StartMinute() % 32 << 25) + static_cast<std::uint32_t>(::getpid()) * 1000u +
           ++next % 1000u;
}

// Makes a character of the test's own, on an account of its own; answers its number.
inline std::uint32_t NewCharacter(CGameDB& db, const std::string& prefix = "t") {
    CharacterCreateRecord record;
    record.userNo = UniqueNumber32();
    record.world = 1;
    record.name = DbTest::UniqueName(prefix);
    record.shape = {1, 2, 1, 3, 4, 5};
    std::int32_t charNo = db.character.p_Char_Create(db, record);
    EXPECT_GT(charNo, 0) << record.name;
    return static_cast<std::uint32_t>(charNo);
}

// An item row of the test's own in a character's inventory (storage type 9).
inline ItemRecord NewItemRecord(std::uint32_t owner, std::uint32_t itemId) {
    ItemRecord record;
    record.nItemKey = UniqueNumber();
    record.nOwner = owner;
    record.nStorageType = 9;
    record.nStorage = static_cast<std::uint16_t>(record.nItemKey & 0x3F);
    record.nItemID = itemId;
    return record;
}

// Runs a SELECT that answers one integer.
inline std::int64_t QueryNumber(CODBCStatement& db, const std::string& query) {
    std::int64_t value = -1;
    if (db.Execute("%s", query.c_str()) && db.Fetch()) db.GetBigInt(value);
    db.CloseCursor();
    return value;
}

}  // namespace GameDbTest
