// The shared records: the packed date-time, and the column orders of the records that are
// read in an order other than their own.
#include "foundation/db/dbrecords.h"

#include "tests/foundation/dbtest.h"

namespace {

struct PackCase {
    const char* name;
    Timestamp time;
    std::uint32_t packed;
};

// Test names show the case's name, not its bytes.
void PrintTo(const PackCase& c, std::ostream* out) { *out << c.name; }

class PackedDateTime : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackedDateTime, PacksAndUnpacks) {
    const PackCase& c = GetParam();
    EXPECT_EQ(PackDateTime(c.time), c.packed);
    Timestamp back = UnpackDateTime(c.packed);
    if (c.time.year >= 2000 && c.time.year <= 2255) {
        EXPECT_EQ(back, (Timestamp{c.time.year, c.time.month, c.time.day, c.time.hour,
                                   c.time.minute, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, PackedDateTime,
    ::testing::Values(PackCase{"SecondsDropped", {2010, 3, 5, 14, 37, 59, 7}, 0x4A70A30Au},
                      PackCase{"Year2000", {2000, 1, 1, 0, 0, 0, 0}, 0x00002100u},
                      PackCase{"Year1999", {1999, 12, 31, 23, 59, 0, 0}, 0x76BBECFFu},
                      PackCase{"Year2255", {2255, 12, 31, 23, 59, 0, 0}, 0x76BBECFFu}),
    [](const auto& info) { return std::string(info.param.name); });

// Each column holds its own number, so a field read from the wrong column shows which.
TEST(Records, GuildMemberColumnsLandInTheirFields) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(
        db.Execute("SELECT TIMESTAMP'2001-01-01 01:01:01', 2, 3, 4, 'five', 'six', 7, 8, "
                   "'nine', TIMESTAMP'2010-10-10 10:10:10'"));
    ASSERT_TRUE(db.Fetch());
    GuildMemberRecord r;
    r.ReadColumns(db);
    EXPECT_EQ(r.joinDate.year, 2001);
    EXPECT_EQ(r.grade, 2);
    EXPECT_EQ(r.value6, 3);
    EXPECT_EQ(r.value5, 4);
    EXPECT_EQ(r.text1, "five");
    EXPECT_EQ(r.text2, "six");
    EXPECT_EQ(r.value9, 7);
    EXPECT_EQ(r.value10, 8);
    EXPECT_EQ(r.text3, "nine");
    EXPECT_EQ(r.date2.year, 2010);
}

TEST(Records, GuildColumnsLandInTheirFields) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(db.Execute(
        "SELECT 'one', 'two', 3, 4, 5, 6, 7, 8, 9, TIMESTAMP'2010-01-01 00:00:00', "
        "TIMESTAMP'2011-01-01 00:00:00', TIMESTAMP'2012-01-01 00:00:00', "
        "TIMESTAMP'2013-01-01 00:00:00', 14, 15, 16, 17, 18, TIMESTAMP'2019-01-01 00:00:00', "
        "TIMESTAMP'2020-01-01 00:00:00', 'twenty-one', 'twenty-two', 'twenty-three'"));
    ASSERT_TRUE(db.Fetch());
    GuildRecord r;
    r.ReadColumns(db);
    EXPECT_EQ(r.name, "one");
    EXPECT_EQ(r.text2, "two");
    EXPECT_EQ(r.value4, 3);
    EXPECT_EQ(r.value10, 9);
    EXPECT_EQ(r.dates[0].year, 2010);
    EXPECT_EQ(r.dates[3].year, 2013);
    EXPECT_EQ(r.values[0], 14);
    EXPECT_EQ(r.values[3], 17);
    EXPECT_EQ(r.value19, 18);
    EXPECT_EQ(r.date5.year, 2019);
    EXPECT_EQ(r.date6.year, 2020);
    EXPECT_EQ(r.text7, "twenty-one");
    EXPECT_EQ(r.text8, "twenty-two");
    EXPECT_EQ(r.text6, "twenty-three");
}

TEST(Records, CharacterBaseColumnsLandInTheirFields) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    std::string columns = "SELECT 1, 2, 'three'";
    for (int column = 4; column <= 36; ++column) {
        if (column == 17)
            columns += ", 'seventeen'";
        else if (column == 32 || column == 33 || column == 36)
            columns += ", TIMESTAMP'20" + std::to_string(column) + "-01-01 00:00:00'";
        else
            columns += ", " + std::to_string(column);
    }
    ASSERT_TRUE(db.Execute("%s", columns.c_str()));
    ASSERT_TRUE(db.Fetch());
    CharacterBaseRecord r;
    r.ReadColumns(db);
    EXPECT_EQ(r.userNo, 1u);
    EXPECT_EQ(r.slot, 2);
    EXPECT_EQ(r.name, "three");
    EXPECT_EQ(r.level, 4);
    EXPECT_EQ(r.experience, 5);
    EXPECT_EQ(r.sps, 10);
    EXPECT_EQ(r.money, 13);
    EXPECT_EQ(r.adminLevel, 16);
    EXPECT_EQ(r.loginZone, "seventeen");
    EXPECT_EQ(r.loginX, 18u);
    EXPECT_EQ(r.prisonMinutes, 21);
    EXPECT_EQ(r.pkYellowTime, 23);
    EXPECT_EQ(r.redistributePoints, 29);
    EXPECT_EQ(r.loginCount, 31u);
    EXPECT_EQ(r.lastLogin.year, 2032);
    EXPECT_EQ(r.created.year, 2033);
    EXPECT_EQ(r.createdWorld, 34);
    EXPECT_EQ(r.deleted, 35);
    EXPECT_EQ(r.deleteDate.year, 2036);
}

}  // namespace
