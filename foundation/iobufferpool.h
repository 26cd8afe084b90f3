// The process-wide pool of fixed-size buffers that every outgoing block of a session travels in.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

struct IOBuffer {
    static constexpr std::uint32_t kDataSize = 8192;

    std::uint8_t data[kDataSize];
    std::uint32_t size;   // bytes used
    std::uint32_t inUse;  // 1 while handed out
    IOBuffer* next;       // link in a write queue or a free list
};
static_assert(sizeof(IOBuffer) == 8208);

// One shard's preallocated buffers, handed out once each; when they are gone, new ones. The
// preallocated buffers are one block, whose pages the system provides only when a buffer is
// first written: start-up neither waits for nor keeps memory that no session has used yet.
class IOBufferContainer {
public:
    static constexpr int kPreallocated = 512;

    // Ends the process through FatalExit when memory is short.
    IOBufferContainer();
    // Frees the block; buffers made after it, and not handed out, live in free lists.
    ~IOBufferContainer() = default;
    IOBufferContainer(const IOBufferContainer&) = delete;
    IOBufferContainer& operator=(const IOBufferContainer&) = delete;

    // The caller holds Lock(). nullptr when a new buffer cannot be had.
    IOBuffer* ibc_GetBuffer();
    // True for a buffer of the preallocated block, which is never freed on its own.
    bool IsPreallocated(const IOBuffer* buffer) const;
    std::atomic<std::uint32_t>& Lock() { return m_lock; }
    std::uint32_t CreatedCount() const { return m_created.load(); }

private:
    std::unique_ptr<IOBuffer[]> m_block;
    int m_nextIndex = 0;
    std::atomic<std::uint32_t> m_lock{0};
    std::atomic<std::uint32_t> m_created{0};
};

// Sixteen shards, each a container and a free list under its own spin lock, so that threads
// seldom meet on one lock. Allocation and release pick their shards from two independent
// counters, so buffers wander between the shards' free lists.
class IOBufferPool {
public:
    static constexpr int kShards = 16;

    IOBufferPool() = default;
    // Frees every buffer that is not handed out; the pool must outlive the buffers it handed out.
    ~IOBufferPool();
    IOBufferPool(const IOBufferPool&) = delete;
    IOBufferPool& operator=(const IOBufferPool&) = delete;

    // A buffer with size 0, in-use flag 1 and no link; nullptr when none can be had.
    IOBuffer* Alloc();
    void Free(IOBuffer* buffer);

    std::uint32_t CreatedCount() const;
    std::int32_t InUseCount() const { return m_inUse.load(); }

private:
    struct FreeList {
        IOBuffer* head = nullptr;
        std::atomic<std::uint32_t> lock{0};
    };

    IOBufferContainer m_containers[kShards];
    FreeList m_freeLists[kShards];
    std::atomic<std::uint32_t> m_allocations{0};
    std::atomic<std::uint32_t> m_releases{0};
    std::atomic<std::int32_t> m_inUse{0};
};

// The pool every session uses: built with the other process-wide objects and never destroyed,
// because sessions may still hand buffers back while the process ends.
extern IOBufferPool& g_IOBufferPool;

inline IOBuffer* AllocIOBuffer() { return g_IOBufferPool.Alloc(); }
inline void FreeIOBuffer(IOBuffer* buffer) { g_IOBufferPool.Free(buffer); }
