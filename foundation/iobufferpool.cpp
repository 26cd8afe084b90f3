/*
 * Hands out IOBuffers from sixteen shards. Alloc tries one shard's free list first, then that
 * shard's container, which gives out its preallocated block in order and heap buffers after that.
 * Free pushes each buffer onto a free list picked by a second counter.
 */
#include "foundation/iobufferpool.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <new>

#include "foundation/assertclass.h"
#include "foundation/spinlock.h"

// The pool is allocated and never deleted, so it outlives every session that hands a buffer back.
IOBufferPool& g_IOBufferPool = *new IOBufferPool;

namespace {

IOBuffer* NewBuffer() { return new (std::nothrow) IOBuffer; }

}  // namespace

IOBufferContainer::IOBufferContainer()
    // Default-initialised: nothing writes the block's pages here.
    : m_block(new (std::nothrow) IOBuffer[kPreallocated]) {
    if (!m_block) FatalExit("IOBufferContainer::IOBufferContainer");
    m_created = kPreallocated;
}

IOBuffer* IOBufferContainer::ibc_GetBuffer() {
    // Block buffers go out once each, in index order; m_created already counts all 512 of them, so
    // only heap buffers add to it.
    if (m_nextIndex < kPreallocated) return &m_block[m_nextIndex++];
    IOBuffer* buffer = NewBuffer();
    if (buffer) ++m_created;
    return buffer;
}

bool IOBufferContainer::IsPreallocated(const IOBuffer* buffer) const {
    // std::less gives a total order over any pointers, so a heap buffer can be compared against
    // the block's bounds.
    return std::less_equal<>()(m_block.get(), buffer) &&
           std::less<>()(buffer, m_block.get() + kPreallocated);
}

IOBufferPool::~IOBufferPool() {
    for (FreeList& list : m_freeLists) {
        while (IOBuffer* buffer = list.head) {
            list.head = buffer->next;
            // Only heap buffers are deleted here; block buffers go with their container's block,
            // which is freed after this body runs.
            if (std::none_of(std::begin(m_containers), std::end(m_containers),
                             [buffer](const IOBufferContainer& container) {
                                 return container.IsPreallocated(buffer);
                             }))
                delete buffer;
        }
    }
}

IOBuffer* IOBufferPool::Alloc() {
    // The first Alloc takes shard (0 + 1) % 16 = 1.
    int shard = static_cast<int>((m_allocations.fetch_add(1) + 1) % kShards);
    IOBuffer* buffer;
    {
        FreeList& list = m_freeLists[shard];
        SpinLockGuard guard(list.lock);
        buffer = list.head;
        if (buffer) list.head = buffer->next;
    }
    if (!buffer) {
        IOBufferContainer& container = m_containers[shard];
        SpinLockGuard guard(container.Lock());
        buffer = container.ibc_GetBuffer();
    }
    if (!buffer) return nullptr;
    buffer->size = 0;
    buffer->inUse = 1;
    buffer->next = nullptr;
    ++m_inUse;
    return buffer;
}

void IOBufferPool::Free(IOBuffer* buffer) {
    --m_inUse;
    buffer->inUse = 0;
    // The unsigned counter wraps below zero, and 16 divides 2^32, so the first Free picks (0 - 1)
    // % 16 = 15 and later ones keep cycling.
    int shard = static_cast<int>((m_releases.fetch_sub(1) - 1) % kShards);
    FreeList& list = m_freeLists[shard];
    SpinLockGuard guard(list.lock);
    buffer->next = list.head;
    list.head = buffer;
}

std::uint32_t IOBufferPool::CreatedCount() const {
    std::uint32_t created = 0;
    for (const IOBufferContainer& container : m_containers) created += container.CreatedCount();
    return created;
}
