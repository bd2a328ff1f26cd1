/*
 * Hands out fixed-size, zero-filled node blocks carved from slabs. Slab block counts start at 32
 * and double, capped at about 4 MiB per slab. allocate takes from the free list first; otherwise
 * it bumps a cursor through the current slab, moving on to a later slab that already exists before
 * adding a new one. release links each freed block into the free list through its last
 * pointer-sized bytes. When the last live block goes, the allocator either rewinds (m_keep) or
 * frees every slab. Under the sanitizer build, unused memory is poisoned.
 */
#include "controls/vtree/NodeAllocator.h"

#include "controls/vtree/LazyNode.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(CONFIGURATOR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define VTREE_POISON(address, size) ASAN_POISON_MEMORY_REGION((address), (size))
#define VTREE_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION((address), (size))
#else
#define VTREE_POISON(address, size) ((void)(address), (void)(size))
#define VTREE_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace vtree {

namespace {
// Slabs start small, so that a tree of a few nodes stays small, and double
// up to a size where the slab count no longer matters.
constexpr std::size_t firstSlabBlocks = 32;
constexpr std::size_t largestSlabBytes = std::size_t{4} << 20;
constexpr std::align_val_t slabAlignment{alignof(TLazyNode)};
} // namespace

void NodeAllocator::SlabDeleter::operator()(std::byte *slab) const { ::operator delete[](slab, slabAlignment); }

NodeAllocator::~NodeAllocator() { dropSlabs(); }

void NodeAllocator::setBlockSize(std::size_t size)
{
    // At least a pointer, so the free-list link fits, then rounded up to 8: 4 becomes 8 and 76
    // becomes 80. A new size frees every slab, live blocks included.
    size = alignNodeArea(std::max(size, sizeof(void *)));
    if (size == m_blockSize)
        return;
    dropSlabs();
    m_blockSize = size;
}

void NodeAllocator::dropSlabs()
{
    for (Slab &slab : m_slabs)
        VTREE_UNPOISON(slab.memory.get(), slab.bytes);
    m_slabs.clear();
    m_free = nullptr;
    m_cursor = m_end = nullptr;
    m_current = 0;
    m_nextSlabBlocks = firstSlabBlocks;
    m_reserved = 0;
    m_live = 0;
}

void NodeAllocator::addSlab()
{
    // With 80-byte blocks, counts run 32, 64, ... 32768, then cap at 4194304/80 = 52428. A block
    // over 4 MiB gets a slab of one.
    const std::size_t blocks = std::max<std::size_t>(1, std::min(m_nextSlabBlocks, largestSlabBytes / m_blockSize));
    const std::size_t bytes = blocks * m_blockSize;
    Slab slab{
        std::unique_ptr<std::byte[], SlabDeleter>(static_cast<std::byte *>(::operator new[](bytes, slabAlignment))),
        bytes};
    VTREE_POISON(slab.memory.get(), bytes);
    m_cursor = slab.memory.get();
    m_end = m_cursor + bytes;
    m_reserved += bytes;
    m_slabs.push_back(std::move(slab));
    m_current = m_slabs.size() - 1;
    m_nextSlabBlocks = blocks * 2;
}

void NodeAllocator::rewind()
{
    // Slabs are kept and fully poisoned. The free list is dropped because the cursor will reach
    // every block again from the first slab.
    for (Slab &slab : m_slabs)
        VTREE_POISON(slab.memory.get(), slab.bytes);
    m_free = nullptr;
    m_current = 0;
    m_cursor = m_slabs.empty() ? nullptr : m_slabs.front().memory.get();
    m_end = m_slabs.empty() ? nullptr : m_cursor + m_slabs.front().bytes;
}

void NodeAllocator::trimUnused()
{
    if (m_live == 0) {
        const std::size_t size = m_blockSize;
        dropSlabs();
        m_blockSize = size;
        return;
    }
    // Slabs past the current one hold neither live nor free-listed blocks, since the cursor has
    // not reached them since the last rewind.
    while (m_slabs.size() > m_current + 1) {
        Slab &slab = m_slabs.back();
        VTREE_UNPOISON(slab.memory.get(), slab.bytes);
        m_reserved -= slab.bytes;
        m_slabs.pop_back();
    }
}

std::byte **NodeAllocator::linkOf(std::byte *block) const
{
    // The link sits at the block's end, not over the node record, and release leaves it
    // unpoisoned.
    return reinterpret_cast<std::byte **>(block + m_blockSize - sizeof(std::byte *));
}

void *NodeAllocator::allocate()
{
    std::byte *block;
    if (m_free) {
        block = m_free;
        m_free = *linkOf(block);
    } else {
        if (m_cursor == m_end) {
            if (m_current + 1 < m_slabs.size()) {
                Slab &next = m_slabs[++m_current];
                m_cursor = next.memory.get();
                m_end = m_cursor + next.bytes;
            } else {
                addSlab();
            }
        }
        block = m_cursor;
        m_cursor += m_blockSize;
    }
    VTREE_UNPOISON(block, m_blockSize);
    // Zeroing the whole block also clears the old link, so a new node starts with zero fields and
    // null pointers.
    std::memset(block, 0, m_blockSize);
    ++m_live;
    return block;
}

void NodeAllocator::release(void *block)
{
    VTREE_POISON(block, m_blockSize - sizeof(std::byte *));
    --m_live;
    if (m_live == 0) {
        // With m_keep set, the slabs stay for reuse instead of being freed.
        if (m_keep) {
            rewind();
            return;
        }
        // The tree is empty: give everything back rather than keep a free
        // list as long as the largest tree ever was.
        const std::size_t size = m_blockSize;
        dropSlabs();
        m_blockSize = size;
        return;
    }
    *linkOf(static_cast<std::byte *>(block)) = m_free;
    m_free = static_cast<std::byte *>(block);
}

} // namespace vtree
