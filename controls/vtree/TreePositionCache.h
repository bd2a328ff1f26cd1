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
    TBaseLazyTree::TCache Entries;
    TRowIndex RowIndex;
    // tsStopValidation as the worker reads it.
    std::atomic<bool> StopValidation{false};
    // The build under way stops, though the tree left tsStopValidation: it
    // was queued again while that build waited for the interface thread (a
    // handler of the build's hand-off changed the tree). Cleared when the
    // worker takes the tree for its next build.
    std::atomic<bool> BuildStopped{false};
    // Whether the worker holds the tree (queued or being built), written
    // under the worker's lock: a tree it does not hold has nothing to take
    // out of the queue or wait for, and asks without the lock.
    std::atomic<bool> WorkerHolds{false};
    // Whether an edit-bounds update queued by the worker has not run yet:
    // builds that end meanwhile leave it to that one, which reads the rows
    // as they are when it runs.
    std::atomic<bool> EditBoundsQueued{false};
    std::uint64_t LiveSerial = 0;
    // The row whose height the worker's build asked for, while its new
    // height is set on the interface thread: that change does not stop the
    // build. Interface thread only.
    PLazyNode MeasuredForBuild = nullptr;
    // Where walks without an index have been, while the rows stay as they
    // were (forgotten with the row index, and by every change of a row's
    // height or place as it is made): visible nodes with the top of their
    // subtree. A look-up starts from the nearest of them, or from the first
    // or the last row: repeated look-ups near one offset, as every paint of
    // a tree without its cache makes, and jumps back into rows a walk has
    // passed, read a few rows instead of all rows above. Rows made in one
    // go at the end of the top level are marked as they are made, so that
    // a jump into them before the cache exists reads a few rows too.
    // Interface thread only.
    struct TWalkMark {
        PLazyNode Node;
        std::uint32_t Start;
    };
    // The subtree of the row the last look-up found.
    TWalkMark WalkHint{nullptr, 0};
    // Nodes passed on the way, every WalkMarkStep-th sibling, sorted by Start.
    std::vector<TWalkMark> WalkMarks;
    static constexpr unsigned WalkMarkStep = 1024;
    static constexpr std::size_t MaxWalkMarks = 4096;

    void forgetWalks()
    {
        WalkHint = {nullptr, 0};
        WalkMarks.clear();
    }
};

} // namespace vtree
