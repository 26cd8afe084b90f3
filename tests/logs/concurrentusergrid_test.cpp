// Samples laid out by minute and world: the rows from the first sample's minute to the last's,
// the sample that counts in a cell, and the totals.
#include "logs/concurrentusergrid.h"

#include <gtest/gtest.h>

namespace {

ConcurrentUserRecord Sample(int minute, int second, std::uint8_t world, std::int32_t users) {
    ConcurrentUserRecord sample;
    sample.sampled = {
        2010, 6, 25, 10, static_cast<std::uint16_t>(minute), static_cast<std::uint16_t>(second), 0};
    sample.world = world;
    sample.users = users;
    return sample;
}

TEST(ConcurrentUserGrid, HasARowForEveryMinuteFromTheFirstSampleToTheLast) {
    // In the database's order: by time, then world.
    const ConcurrentUserRecord samples[] = {
        Sample(0, 20, 0, 10), Sample(0, 20, 1, 20),         Sample(1, 0, 1, 21),
        Sample(1, 19, 1, 22), Sample(3, 25, 0, 2000000000), Sample(3, 25, 1, 2000000000),
    };
    const ConcurrentUserGrid grid(samples, 2);
    ASSERT_EQ(grid.Rows(), 4)
        << "the last sample, 3 minutes and 5 seconds after the first, has its row";
    EXPECT_EQ(grid.RowTime(0), (Timestamp{2010, 6, 25, 10, 0, 20, 0}));
    EXPECT_EQ(grid.RowTime(3), (Timestamp{2010, 6, 25, 10, 3, 20, 0}));
    EXPECT_EQ(grid.Users(0, 1), 22) << "10:01:00 and 10:01:19 fall in row 0 too; the last counts";
    EXPECT_EQ(grid.Total(0), 32);
    EXPECT_EQ(grid.Users(1, 0), std::nullopt);
    EXPECT_EQ(grid.Total(1), 0);
    EXPECT_EQ(grid.Users(3, 0), 2000000000);
    EXPECT_EQ(grid.Total(3), 4000000000) << "a total beyond 32 bits";
}

TEST(ConcurrentUserGrid, LeavesOutWorldsWithoutAColumnAndHasNoRowsWithoutSamples) {
    const ConcurrentUserRecord samples[] = {Sample(0, 0, 1, 5), Sample(2, 0, 3, 9)};
    const ConcurrentUserGrid grid(samples, 2);
    ASSERT_EQ(grid.Rows(), 3) << "the sample without a column still spans the rows";
    EXPECT_EQ(grid.Users(2, 1), std::nullopt);
    EXPECT_EQ(grid.Users(2, 3), std::nullopt);
    EXPECT_EQ(grid.Total(2), 0);
    EXPECT_EQ(ConcurrentUserGrid({}, 2).Rows(), 0);
}

}  // namespace
