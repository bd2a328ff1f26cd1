#pragma once
// Nodes the window's parts remember (hot, drop target, last search hit,
// height tracking, edited). RememberedNodes.cpp keeps them and forgets every
// remembered node, of whichever concern, when its node goes.
#include "controls/vtree/LazyNode.h"

#include <vector>

namespace vtree {

struct TTreeRememberedNodes {
    PLazyNode HotNode = nullptr;
    PLazyNode DropTargetNode = nullptr;
    PLazyNode LastDragTarget = nullptr;
    PLazyNode LastSearchNode = nullptr;
    PLazyNode HeightTrackNode = nullptr;
    PLazyNode EditNode = nullptr;
    // The nodes a drag from the tree carries, while it runs.
    std::vector<PLazyNode> DragSelection;
};

} // namespace vtree
