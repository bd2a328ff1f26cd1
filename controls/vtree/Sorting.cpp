// Sorting siblings with a stable merge sort that compares only through
// QueryCompareNodes, one call per comparison. The sort runs over an
// array of the children and relinks the chain once; its comparisons come in
// the order of a top-down merge sort of the list (first half n div 2, first
// half first), so handlers see the same sequence however the sort is
// carried out.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeHeader.h"
#include "controls/vtree/TreeNodeStore.h"
#include "platform/ScopeGuard.h"

#include <cstddef>
#include <vector>

namespace vtree {

using enum TLazyNodeState;

using NodeArray = std::vector<PLazyNode>;

// Merging reads nodes in no order the caches can guess: each step asks for
// the nodes a few steps ahead in both runs, so that they have arrived when
// the handler reads them: the record (GetData marks its states) and the
// caller's data behind it.
constexpr std::size_t prefetchDistance = 64;
constexpr std::size_t prefetchFrom = 256;
// A long merge's runs hold the nodes asked for before its first step.
static_assert(prefetchDistance <= prefetchFrom / 2);

inline void prefetchData(PLazyNode Node)
{
    __builtin_prefetch(Node, 1);
    __builtin_prefetch(reinterpret_cast<const std::byte *>(Node) + NodeDataOffset);
}

class SiblingMergeSort {
public:
    SiblingMergeSort(TBaseLazyTree &tree, TColumnIndex column, TSortDirection direction, std::size_t blockSize)
        : m_tree(tree), m_cancelled(tree.operationCancelFlag()), m_column(column),
          m_descending(direction == TSortDirection::sdDescending), m_ahead(16 * blockSize)
    {
    }

    // Sorts the count children of parent into nodes; false when the chain
    // held another number of children (the array is then not whole).
    bool run(PLazyNode parent, std::size_t count, NodeArray &nodes)
    {
        // The children are taken from the chain as the sort reaches them,
        // left to right, so that each is compared in its first runs while
        // the walk has just brought it into the cache. The buffer is
        // scratch: each merge writes its result where the level above reads
        // it, so that nothing is copied back.
        nodes.resize(count);
        m_buffer.resize(count);
        m_next = parent->FirstChild;
        sortInPlace(nodes.data(), m_buffer.data(), count);
        return !m_short && !m_next;
    }

private:
    // The next child of the chain. Children added one after another lie one
    // block apart in the slabs; asking for the block a few ahead costs
    // nothing when they do not.
    PLazyNode take()
    {
        PLazyNode child = m_next;
        if (!child) {
            m_short = true;
            return nullptr;
        }
        __builtin_prefetch(reinterpret_cast<const std::byte *>(child) + m_ahead);
        m_next = child->NextSibling;
        return child;
    }

    // Whether the head of the second run goes before the head of the first.
    bool secondFirst(PLazyNode first, PLazyNode second)
    {
        // A cancelled sort asks no more: every pair counts as equal, so the
        // remaining merges keep the order they find. Only a comparison called
        // from here can cancel, so the flag is read where it is kept. A
        // chain shorter than its count asks nothing either.
        if (*m_cancelled || m_short)
            return false;
        const int result = m_tree.QueryCompareNodes(first, second, m_column);
        return m_descending ? result < 0 : result > 0;
    }

    // Sorts the next n children into nodes, using scratch for as many.
    void sortInPlace(PLazyNode *nodes, PLazyNode *scratch, std::size_t n)
    {
        if (n < 2) {
            if (n == 1)
                *nodes = take();
            return;
        }
        const std::size_t half = n / 2;
        sortInto(scratch, nodes, half);
        sortInto(scratch + half, nodes + half, n - half);
        merge(scratch, half, n, nodes);
    }

    // Sorts the next n children into to, using scratch for as many.
    void sortInto(PLazyNode *to, PLazyNode *scratch, std::size_t n)
    {
        if (n == 1) {
            *to = take();
            return;
        }
        const std::size_t half = n / 2;
        sortInPlace(scratch, to, half);
        sortInPlace(scratch + half, to + half, n - half);
        merge(scratch, half, n, to);
    }

    void merge(const PLazyNode *nodes, std::size_t half, std::size_t n, PLazyNode *out)
    {
        std::size_t i = 0, j = half, k = 0;
        // Short runs were read moments ago and are still in the cache. Long
        // ones have the nodes a few places ahead of each head asked for, and
        // then, per step, the one the advancing run brings into reach.
        const bool ahead = n >= prefetchFrom;
        if (ahead)
            for (std::size_t d = 0; d < prefetchDistance; ++d) {
                prefetchData(nodes[d]);
                prefetchData(nodes[half + d]);
            }
        while (i < half && j < n) {
            if (secondFirst(nodes[i], nodes[j])) {
                if (ahead && j + prefetchDistance < n)
                    prefetchData(nodes[j + prefetchDistance]);
                out[k++] = nodes[j++];
            } else {
                if (ahead && i + prefetchDistance < half)
                    prefetchData(nodes[i + prefetchDistance]);
                out[k++] = nodes[i++];
            }
        }
        while (i < half)
            out[k++] = nodes[i++];
        while (j < n)
            out[k++] = nodes[j++];
    }

    TBaseLazyTree &m_tree;
    const bool *m_cancelled;
    TColumnIndex m_column;
    bool m_descending;
    std::size_t m_ahead;
    NodeArray m_buffer;
    PLazyNode m_next = nullptr;
    bool m_short = false;
};

void TBaseLazyTree::sortChildren(PLazyNode Node, TColumnIndex Column, TSortDirection Direction)
{
    BeginOperation(TLTOperationKind::okSortNode);
    platform::Finally end([this] { EndOperation(TLTOperationKind::okSortNode); });
    NodeArray nodes;
    // The chain is relinked only from a whole sorted array: a handler that
    // throws leaves it as it was.
    bool sorted = false;
    platform::Finally relink([&] {
        MarkCacheStale();
        if (!sorted)
            return;
        PLazyNode previous = nullptr;
        std::uint32_t index = 0;
        constexpr std::size_t ahead = 16;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (i + ahead < nodes.size())
                __builtin_prefetch(nodes[i + ahead], 1);
            PLazyNode child = nodes[i];
            child->PrevSibling = previous;
            child->Index = index++;
            if (previous)
                previous->NextSibling = child;
            else
                Node->FirstChild = child;
            previous = child;
        }
        previous->NextSibling = nullptr;
        Node->LastChild = previous;
    });
    sorted =
        SiblingMergeSort(*this, Column, Direction, m_store->Allocator.blockSize()).run(Node, Node->ChildCount, nodes);
}

TColumnIndex TBaseLazyTree::SortColumn() const
{
    const TLTHeader *header = Header();
    return header ? header->SortColumn() : NoColumn;
}

TSortDirection TBaseLazyTree::SortDirection() const
{
    const TLTHeader *header = Header();
    return header ? header->SortDirection() : TSortDirection::sdAscending;
}

void TBaseLazyTree::Sort(PLazyNode Node, TColumnIndex Column, TSortDirection Direction, bool DoInit)
{
    StopCacheValidation();
    KillTreeTimer(EditTimer);
    ChangeTreeStates({}, TLazyTreeState::tsEditPending);
    if (TreeStates().contains(TLazyTreeState::tsEditing) && !EndEditNode())
        return;
    if (!Node)
        Node = RootNode();
    if (!Node->States.contains(vsHasChildren))
        return;
    if (DoInit) {
        createChildrenOnDemand(Node);
        ValidateChildren(Node, false);
    }
    if (Node->ChildCount >= 2)
        sortChildren(Node, Column, Direction);
    if (!IsUpdating()) {
        ScheduleCacheValidation();
        Invalidate();
    }
}

// Level by level from the root, each node before its children; with
// auto-sort only expanded nodes are entered, collapsed ones sort when they
// expand.
void TBaseLazyTree::SortTree(TColumnIndex Column, TSortDirection Direction, bool DoInit)
{
    if (RootNode()->TotalCount <= 2)
        return;
    {
        RaisedUpdateCount update(*this);
        if (Column >= NoColumn) {
            BeginOperation(TLTOperationKind::okSortTree);
            platform::Finally end([this] { EndOperation(TLTOperationKind::okSortTree); });
            const bool expandedOnly = toOption(TLTAutoOption::toAutoSort);
            std::vector<PLazyNode> next; // per open level, the child to visit next
            Sort(RootNode(), Column, Direction, DoInit);
            next.push_back(RootNode()->FirstChild);
            while (!next.empty() && !OperationCancelRequested()) {
                PLazyNode child = next.back();
                if (!child) {
                    next.pop_back();
                    continue;
                }
                next.back() = child->NextSibling;
                if (DoInit)
                    initOnDemand(child);
                if (child->States.contains(vsInitialized) && (!expandedOnly || child->States.contains(vsExpanded))) {
                    Sort(child, Column, Direction, DoInit);
                    next.push_back(child->FirstChild);
                }
            }
        }
        MarkCacheStale();
    }
    if (!IsUpdating()) {
        ScheduleCacheValidation();
        Invalidate();
    }
}

} // namespace vtree
