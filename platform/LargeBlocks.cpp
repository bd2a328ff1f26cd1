/*
 * Maps each block as private anonymous memory and keeps a process-wide count of the mapped bytes,
 * raised on allocation and lowered on release; a release must pass the size the block was
 * allocated with, since that size is both unmapped and subtracted.
 */
#include "platform/LargeBlocks.h"

#include <atomic>
#include <new>

#include <sys/mman.h>

namespace platform {
namespace {
std::atomic<std::size_t> g_inUse{0};
} // namespace

void *allocateLargeBlock(std::size_t bytes)
{
    void *block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Advice only: a system without large pages maps small ones.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
    g_inUse.fetch_add(bytes, std::memory_order_relaxed);
    return block;
}

void releaseLargeBlock(void *block, std::size_t bytes) noexcept
{
    // A null block leaves both the mappings and the count unchanged.
    if (!block)
        return;
    munmap(block, bytes);
    g_inUse.fetch_sub(bytes, std::memory_order_relaxed);
}

std::size_t largeBlockBytesInUse() { return g_inUse.load(std::memory_order_relaxed); }

} // namespace platform
