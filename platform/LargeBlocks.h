#pragma once
// Blocks of many megabytes taken from the system directly, their pages in
// large units (transparent huge pages) where the system gives them: such a
// block then costs a few page faults at its first touch instead of one per
// 4 KiB page, which on a virtual machine costs more than what is written on
// the page. Where large pages are not given the block is an ordinary
// mapping. Blocks come zero-filled.
#include <cstddef>

namespace platform {

// From this size on a block is worth a mapping of its own.
inline constexpr std::size_t LargeBlockBytes = std::size_t{2} << 20;

// Throws std::bad_alloc when the system has no room.
void *allocateLargeBlock(std::size_t bytes);
void releaseLargeBlock(void *block, std::size_t bytes) noexcept;
// The bytes of the blocks in use, which the heap's own counts leave out.
std::size_t largeBlockBytesInUse();

} // namespace platform
