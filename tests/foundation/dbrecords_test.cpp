// The shared records: the packed date-time, a timestamp counted in seconds, and the column
// orders of the records that are read in an order other than their own.
#include "foundation/db/dbrecords.h"

#include <limits>

#include "tests/foundation/dbtest.h"

namespace {

// A date-time and the 32-bit value PackDateTime must give for it.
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
    // Unpacking is checked only for years 2000 to 2255. The result keeps year to minute with zero
    // seconds and milliseconds, so SecondsDropped comes back as 14:37:00. Year1999 packs to the
    // same value as Year2255, so the packed form cannot tell 1999 from 2255.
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

// SecondsOf counts from 1970-01-01 00:00:00 as zero and goes negative before it. TimestampAt
// inverts it over years 1 to 9999. It gives an empty optional one second outside either end, and
// for the lowest int64.
TEST(Records, TimestampSecondsFollowTheCalendar) {
    EXPECT_EQ(SecondsOf({1970, 1, 1, 0, 0, 0, 0}), 0);
    // From 2000-02-28 23:59:59 to 2000-03-01 00:00:00 is one day and one second only when 29
    // February is counted.
    EXPECT_EQ(SecondsOf({2000, 3, 1, 0, 0, 0, 0}) - SecondsOf({2000, 2, 28, 23, 59, 59, 0}),
              24 * 3600 + 1)
        << "2000 has a 29th of February";
    for (const Timestamp time :
         {Timestamp{1, 1, 1, 0, 0, 0, 0}, Timestamp{1969, 12, 31, 23, 59, 59, 0},
          Timestamp{2010, 6, 25, 10, 16, 19, 0}, Timestamp{9999, 12, 31, 23, 59, 59, 0}})
        EXPECT_EQ(TimestampAt(SecondsOf(time)), time) << time.year;
    EXPECT_FALSE(TimestampAt(SecondsOf({1, 1, 1, 0, 0, 0, 0}) - 1)) << "year 0";
    EXPECT_FALSE(TimestampAt(SecondsOf({9999, 12, 31, 23, 59, 59, 0}) + 1)) << "year 10000";
    EXPECT_FALSE(TimestampAt(std::numeric_limits<std::int64_t>::min()));
}

// Each column holds its own number, so a field read from the wrong column shows which.
TEST(Records, GuildMemberColumnsLandInTheirFields) {
    // The statistics database serves only to evaluate a literal SELECT, with no table read, so
    // each test sets every column's value itself.
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    ASSERT_TRUE(
        db.Execute("SELECT TIMESTAMP'2001-01-01 01:01:01', 2, 3, 4, 'five', 'six', 7, 8, "
                   "'nine', TIMESTAMP'2010-10-10 10:10:10'"));
    ASSERT_TRUE(db.Fetch());
    GuildMemberRecord r;
    // ReadColumns takes the fetched row's columns in its own fixed order, from the join date in
    // column 1 to the last login in column 10.
    r.ReadColumns(db);
    EXPECT_EQ(r.joinDate.year, 2001);
    EXPECT_EQ(r.grade, 2);
    EXPECT_EQ(r.contribution, 3);
    EXPECT_EQ(r.expRatio, 4);
    EXPECT_EQ(r.intro, "five");
    EXPECT_EQ(r.charId, "six");
    EXPECT_EQ(r.charClass, 7);
    EXPECT_EQ(r.level, 8);
    EXPECT_EQ(r.loginZone, "nine");
    EXPECT_EQ(r.lastLogin.year, 2010);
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
    // Twenty-three columns: texts in 1, 2 and 21 to 23, and timestamps in 10 to 13, 19 and 20
    // whose year ends in the column number. Every other column is its own number.
    r.ReadColumns(db);
    EXPECT_EQ(r.name, "one");
    EXPECT_EQ(r.password, "two");
    EXPECT_EQ(r.maxMembers, 3);
    EXPECT_EQ(r.money, 4);
    EXPECT_EQ(r.type, 5);
    EXPECT_EQ(r.grade, 6);
    EXPECT_EQ(r.fame, 7);
    EXPECT_EQ(r.stoneLevel, 8);
    EXPECT_EQ(r.experience, 9);
    EXPECT_EQ(r.createDate.year, 2010);
    EXPECT_EQ(r.warRequestDate.year, 2011);
    EXPECT_EQ(r.warStartDate.year, 2012);
    EXPECT_EQ(r.warEndDate.year, 2013);
    EXPECT_EQ(r.enemyGuildNo, 14);
    EXPECT_EQ(r.winCount, 15);
    EXPECT_EQ(r.loseCount, 16);
    EXPECT_EQ(r.drawCount, 17);
    EXPECT_EQ(r.dismissStatus, 18);
    EXPECT_EQ(r.dismissDate.year, 2019);
    EXPECT_EQ(r.notifyDate.year, 2020);
    EXPECT_EQ(r.notifyCharId, "twenty-one");
    EXPECT_EQ(r.notify, "twenty-two");
    EXPECT_EQ(r.intro, "twenty-three");
}

TEST(Records, CharacterBaseColumnsLandInTheirFields) {
    CDBObject db;
    DbTest::Open(db, "kvx_statistics");
    // Builds 36 columns, each value naming its position. Columns 1 and 2 are numbers and 3 is a
    // text, and column 17 is the text 'seventeen'. Columns 32, 33 and 36 are timestamps whose year
    // is 2000 plus the column, so column 32 becomes TIMESTAMP'2032-01-01 00:00:00'. Every other
    // column is its own number.
    std::string columns = "SELECT 1, 2, 'three'";
    for (int column = 4; column <= 36; ++column) {
        if (column == 17)
            columns += ", 'seventeen'";
        else if (column == 32 || column == 33 || column == 36)
            columns += ", TIMESTAMP'20" + std::to_string(column) + "-01-01 00:00:00'";
        else
            columns += ", " + std::to_string(column);
    }
    // The built text goes in through "%s", so Execute takes it as an argument rather than as a
    // format of its own.
    ASSERT_TRUE(db.Execute("%s", columns.c_str()));
    ASSERT_TRUE(db.Fetch());
    CharacterBaseRecord r;
    r.ReadColumns(db);
    // Columns between the checked ones, such as 6 to 9, are not compared here.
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
