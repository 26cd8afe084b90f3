/*
 * Tests of IOBufferPool, the allocator of the I/O buffers sessions read and write through. A pool
 * makes 8192 buffers when constructed, spread over kShards shards that Alloc visits in turn; a
 * shard makes a new buffer only once its own are all taken. InUseCount follows Alloc and Free, and
 * a buffer handed out again comes back reset.
 */
#include "foundation/iobufferpool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(IOBufferPoolTest, HandsOutThePreallocatedBuffersBeforeMakingNewOnes) {
    auto pool = std::make_unique<IOBufferPool>();
    EXPECT_EQ(pool->CreatedCount(), 8192u);
    std::vector<IOBuffer*> taken;
    for (int i = 0; i < 8192; ++i) taken.push_back(pool->Alloc());
    // 8192 allocations spread over sixteen shards take exactly the 512 buffers each shard made.
    EXPECT_EQ(pool->CreatedCount(), 8192u) << "allocations go round all sixteen shards";
    taken.push_back(pool->Alloc());
    EXPECT_EQ(pool->CreatedCount(), 8193u) << "the 513th allocation from one shard is new";
    EXPECT_EQ(pool->InUseCount(), 8193);
    for (IOBuffer* buffer : taken) pool->Free(buffer);
    // Freeing every buffer, the newly made one included, brings the count in use back to 0.
    EXPECT_EQ(pool->InUseCount(), 0);
}

TEST(IOBufferPoolTest, AReusedBufferComesBackEmptyAndUnlinked) {
    IOBufferPool pool;
    IOBuffer* first = pool.Alloc();
    IOBuffer* other = pool.Alloc();
    first->size = 100;
    first->next = other;
    pool.Free(first);
    std::vector<IOBuffer*> taken;
    IOBuffer* again = nullptr;
    // Because Alloc visits the shards in turn, at most kShards allocations reach the shard holding
    // the freed buffer.
    for (int i = 0; i < IOBufferPool::kShards && again != first; ++i)
        taken.push_back(again = pool.Alloc());
    ASSERT_EQ(again, first) << "a freed buffer is found again within one round of the shards";
    // Alloc clears the size and the next link that were set before Free, and marks the buffer in
    // use.
    EXPECT_EQ(again->size, 0u);
    EXPECT_EQ(again->next, nullptr);
    EXPECT_EQ(again->inUse, 1u);
    for (IOBuffer* buffer : taken) pool.Free(buffer);
    pool.Free(other);
}

}  // namespace
