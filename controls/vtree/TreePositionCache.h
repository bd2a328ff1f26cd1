#pragma once
// The position cache, the finer row index beside it and what the worker
// thread reads of the tree. PositionCache.cpp and CacheWorker.cpp keep them.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/RowIndex.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace vtree {

struct TTreePositionCache {
    std::vector<TBaseLazyTree::TCacheEntry> Entries;
    TRowIndex RowIndex;
    // tsStopValidation as the worker reads it.
    std::atomic<bool> StopValidation{false};
    std::uint64_t LiveSerial = 0;
    // The row the last walk for an offset ended on and its top, while the
    // rows stay as they were (cleared with the row index): repeated look-ups
    // near one offset, as every paint of a tree without its cache makes,
    // walk from there instead of from the first row. Interface thread only.
    PLazyNode WalkHint = nullptr;
    std::uint32_t WalkHintTop = 0;
};

} // namespace vtree
