// The position cache: every CacheStep-th visible row with its top, so that
// finding the row at a position, or a row's position, costs a binary search
// and a walk of fewer than CacheStep rows. Every change that moves rows
// stops a running build first and marks the cache stale.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/CacheWorker.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeNodeStore.h"
#include "controls/vtree/TreePositionCache.h"
#include "platform/InterfaceThread.h"

#include <QtGlobal>

#include <algorithm>

namespace vtree {

using enum TLazyTreeState;

void TCorePartDeleter::operator()(TTreePositionCache *Part) const { delete Part; }

TCorePart<TTreePositionCache> TBaseLazyTree::newPositionCache()
{
    return TCorePart<TTreePositionCache>(new TTreePositionCache);
}

const TBaseLazyTree::TCache &TBaseLazyTree::PositionCache() const { return m_cache->Entries; }

bool TBaseLazyTree::StopValidationRequested() const
{
    return m_cache->StopValidation.load(std::memory_order_acquire)
           || m_cache->BuildStopped.load(std::memory_order_acquire);
}

void TBaseLazyTree::publishStopValidation(bool Stop) { m_cache->StopValidation.store(Stop, std::memory_order_release); }

std::uint64_t TBaseLazyTree::LiveSerial() const { return m_cache->LiveSerial; }

void TBaseLazyTree::MarkCacheStale()
{
    m_cache->RowIndex.invalidate();
    m_cache->forgetWalks();
    ChangeTreeStates(tsValidationNeeded, tsUseCache);
}

void TBaseLazyTree::forgetWalkMarks() { m_cache->forgetWalks(); }

void TBaseLazyTree::markMadeRows(const std::vector<std::pair<PLazyNode, std::uint32_t>> &Made, std::uint32_t FirstTop)
{
    TTreePositionCache &cache = *m_cache;
    cache.forgetWalks();
    cache.WalkMarks.reserve(Made.size());
    for (const auto &[node, top] : Made)
        cache.WalkMarks.push_back({node, FirstTop + top});
}

std::uint32_t TBaseLazyTree::madeRowMarkStep(std::uint32_t Making)
{
    // Half the marks a tree keeps at most, so that walks can add theirs.
    return std::max<std::uint32_t>(TTreePositionCache::WalkMarkStep,
                                   Making / std::uint32_t(TTreePositionCache::MaxWalkMarks / 2) + 1);
}

namespace {

// Runs Forget, which forgets the walks' marks, keeping what walks found.
template <class Forget>
void keepingWalks(TTreePositionCache &cache, Forget &&forget)
{
    const TTreePositionCache::TWalkMark hint = cache.WalkHint;
    std::vector<TTreePositionCache::TWalkMark> marks = std::move(cache.WalkMarks);
    forget();
    cache.WalkHint = hint;
    cache.WalkMarks = std::move(marks);
}

} // namespace

void TBaseLazyTree::markCacheStaleKeepingWalks()
{
    keepingWalks(*m_cache, [this] { MarkCacheStale(); });
}

void TBaseLazyTree::ScheduleCacheValidation()
{
    // Called after a change, which forgot the walks' marks itself: what
    // walks found since stays while the build is restarted.
    keepingWalks(*m_cache, [this] { StopCacheValidation(); });
    if (TreeStates().contains(tsValidationNeeded) && VisibleCount() > CacheStep)
        if (TWorkerThread *worker = TWorkerThread::instance())
            worker->AddTree(this);
}

void TBaseLazyTree::StopCacheValidation()
{
    m_cache->RowIndex.invalidate();
    m_cache->forgetWalks();
    ChangeTreeStates(tsStopValidation, tsUseCache);
    TWorkerThread *worker = TWorkerThread::instance();
    if (!worker)
        return;
    // A build the worker had taken is redone at the next scheduling, also
    // one whose start the wait itself applied: that start took the stale
    // mark away, and the stopped build leaves no cache behind.
    const bool wasValidating = TreeStates().contains(tsValidating);
    if (worker->RemoveTree(this) || wasValidating)
        MarkCacheStale();
}

bool TBaseLazyTree::WaitForPositionCache()
{
    if (TWorkerThread *worker = TWorkerThread::instance())
        worker->WaitWhileQueuedOrValidating(this);
    return TreeStates().contains(tsUseCache);
}

unsigned TBaseLazyTree::CacheEntryCount() const
{
    return VisibleCount() > 1 ? (VisibleCount() + CacheStep - 1) / CacheStep : 0;
}

bool TBaseLazyTree::BuildPositionCache()
{
    if (StopValidationRequested())
        return false;
    m_cache->Entries.clear();
    m_cache->Entries.resize(CacheEntryCount());
    m_cache->RowIndex.start(VisibleCount());
    std::size_t index = 0;
    std::uint32_t top = 0;
    unsigned walked = 0;
    PLazyNode last = nullptr;
    for (PLazyNode node = GetFirstVisibleNoInit(nullptr, true); node && !StopValidationRequested();
         node = GetNextVisibleNoInit(node, true)) {
        if (walked % CacheStep == 0) {
            if (index == m_cache->Entries.size())
                break;
            m_cache->Entries[index++] = {node, top};
        }
        // A height the application is asked for may change the tree and
        // stop the build: the node is not touched again then.
        const unsigned height = GetNodeHeight(node);
        if (StopValidationRequested())
            return false;
        m_cache->RowIndex.row(node, top);
        top += height;
        ++walked;
        last = node;
    }
    if (StopValidationRequested())
        return false;
    m_cache->RowIndex.finish();
    // The walk found fewer rows than counted: no empty entry stays, the
    // last one closes the cache with the last row and the height below it.
    if (index < m_cache->Entries.size() && last) {
        m_cache->Entries.resize(index + 1);
        m_cache->Entries[index] = {last, top};
    } else
        m_cache->Entries.resize(index);
    const bool usable = walked >= 2;
    // Heights measured during the build move the scroll range.
    if (usable && toOption(TLTMiscOption::toVariableNodeHeight))
        RunOnInterfaceThread([this] { UpdateScrollBars(true); });
    return usable;
}

void TBaseLazyTree::RunOnInterfaceThread(const std::function<void()> &work)
{
    if (platform::isInterfaceThread())
        work();
    else if (TWorkerThread *worker = TWorkerThread::instance())
        // The worker's hand-off stands in for the platform's synchronous call
        // of a worker thread: the tree's waits serve both alike.
        worker->Synchronize(this, work);
}

namespace {
// The entry before After: its node and top, or nil and 0 at the start.
template <class Iterator>
PLazyNode entryBefore(Iterator After, Iterator Begin, std::uint32_t &AbsoluteTop)
{
    if (After == Begin) {
        AbsoluteTop = 0;
        return nullptr;
    }
    --After;
    AbsoluteTop = After->AbsoluteTop;
    return After->Node;
}
} // namespace

PLazyNode TBaseLazyTree::CacheEntryForPosition(std::uint32_t Position, std::uint32_t &AbsoluteTop) const
{
    auto after = std::upper_bound(m_cache->Entries.begin(), m_cache->Entries.end(), Position,
                                  [](std::uint32_t p, const TCacheEntry &e) { return p < e.AbsoluteTop; });
    return entryBefore(after, m_cache->Entries.begin(), AbsoluteTop);
}

PLazyNode TBaseLazyTree::CacheEntryForNode(PLazyNode Node, std::uint32_t &AbsoluteTop) const
{
    // Compared in plain tree order: a row the tree shows is found through
    // the row index before the cache is searched, so the order the rows are
    // drawn in never decides a result here.
    auto after =
        std::upper_bound(m_cache->Entries.begin(), m_cache->Entries.end(), Node,
                         [this](PLazyNode n, const TCacheEntry &e) { return CompareTreeOrder(e.Node, n, false) > 0; });
    return entryBefore(after, m_cache->Entries.begin(), AbsoluteTop);
}

int TBaseLazyTree::CompareTreeOrder(PLazyNode Node1, PLazyNode Node2, bool ConsiderChildrenAbove) const
{
    LT_ASSERT(Node1 && Node2, assertions::nodesNil);
    if (Node1 == Node2)
        return 0;
    // Siblings, the most asked: neither holds the other.
    if (Node1->Parent == Node2->Parent)
        return static_cast<int>(Node1->Index) - static_cast<int>(Node2->Index);
    const bool above = childrenAbove(ConsiderChildrenAbove);
    if (HasAsParent(Node1, Node2))
        return above ? -1 : 1;
    if (HasAsParent(Node2, Node1))
        return above ? 1 : -1;
    unsigned level1 = GetNodeLevel(Node1), level2 = GetNodeLevel(Node2);
    for (; level1 > level2; --level1)
        Node1 = Node1->Parent;
    for (; level2 > level1; --level2)
        Node2 = Node2->Parent;
    while (Node1->Parent != Node2->Parent) {
        Node1 = Node1->Parent;
        Node2 = Node2->Parent;
    }
    return static_cast<int>(Node1->Index) - static_cast<int>(Node2->Index);
}

namespace {

// The index of a tree too small for the worker, built at once: kept out of
// usableRowIndex, which every lookup of a row passes.
Q_NEVER_INLINE void buildRowIndex(TRowIndex &Index, TBaseLazyTree &Tree)
{
    Index.start(Tree.VisibleCount());
    std::uint32_t top = 0;
    for (PLazyNode node = Tree.GetFirstVisibleNoInit(nullptr, true); node;
         node = Tree.GetNextVisibleNoInit(node, true)) {
        Index.row(node, top);
        top += node->NodeHeight;
    }
    Index.finish();
}

} // namespace

const TRowIndex *TBaseLazyTree::usableRowIndex()
{
    // Rows measured on demand change height while painting: they walk.
    if (toOption(TLTMiscOption::toVariableNodeHeight))
        return nullptr;
    // A large tree's index comes from the worker with the cache.
    if (TreeStates().contains(tsUseCache))
        return m_cache->RowIndex.valid() ? &m_cache->RowIndex : nullptr;
    if (VisibleCount() > CacheStep)
        return nullptr;
    // The worker never takes a tree this small: the index is built here.
    if (!m_cache->RowIndex.valid())
        buildRowIndex(m_cache->RowIndex, *this);
    return &m_cache->RowIndex;
}

namespace {

using TWalkMark = TTreePositionCache::TWalkMark;

// Rows found by whole subtrees. A visible node's TotalHeight is the height
// of every row of its subtree, which lies in one piece: its own row first
// (last with children above) and its expanded children's subtrees in order.
// A subtree that does not hold the offset is passed in one step, so a walk
// reads the siblings on its way and not every row between its start and
// the offset; it reads only links, flags and heights, and never asks the
// application. Where the totals do not add up it gives up, and the caller
// walks row by row.
class TSubtreeWalk {
public:
    TSubtreeWalk(PLazyNode Root, bool Above, bool ShowFiltered, std::vector<TWalkMark> *Passed)
        : m_root(Root), m_above(Above), m_showFiltered(ShowFiltered), m_passed(Passed)
    {
    }

    // Every row together: the root's subtree without the root's own row.
    bool total(std::uint64_t &Height) const
    {
        if (m_root->TotalHeight < m_root->NodeHeight)
            return false;
        Height = m_root->TotalHeight - m_root->NodeHeight;
        return true;
    }

    // The visible node whose row holds Y, which lies inside the rows, and
    // the top of that node's subtree; the walk starts at the subtree From
    // names, or at the first or the last row when it names none.
    bool find(std::uint64_t Y, TWalkMark From, TWalkMark &Found)
    {
        m_y = Y;
        PLazyNode node = From.Node;
        std::uint64_t start = From.Start;
        if (!node) {
            std::uint64_t height = 0;
            if (!total(height) || !child(m_root, 0, height, node, start))
                return false;
        } else if (!towards(node, start)) {
            return false;
        }
        if (!m_foundRow)
            return descend(node, start, Found);
        Found = {node, std::uint32_t(start)};
        return true;
    }

    // The top of the subtree of a visible row, climbing to the root and on
    // every level summing the siblings on the nearer side.
    bool subtreeStart(PLazyNode Node, std::uint64_t &Start) const
    {
        std::vector<PLazyNode> path;
        for (PLazyNode node = Node; node != m_root; node = node->Parent) {
            if (!node || !visible(node) || (node != Node && !expanded(node)))
                return false;
            path.push_back(node);
        }
        std::uint64_t from = 0, to = 0;
        if (!total(to))
            return false;
        for (auto at = path.rbegin(); at != path.rend(); ++at) {
            PLazyNode node = *at;
            std::uint64_t start = 0;
            if (node->Index <= node->Parent->ChildCount / 2) {
                start = from;
                for (PLazyNode sibling = node->Parent->FirstChild; sibling != node; sibling = sibling->NextSibling) {
                    if (!sibling)
                        return false;
                    if (visible(sibling))
                        start += sibling->TotalHeight;
                }
            } else {
                std::uint64_t after = 0;
                for (PLazyNode sibling = node; sibling; sibling = sibling->NextSibling)
                    if (visible(sibling))
                        after += sibling->TotalHeight;
                if (after > to - from)
                    return false;
                start = to - after;
            }
            if (start + node->TotalHeight > to || own(node) > node->TotalHeight)
                return false;
            from = m_above ? start : start + own(node);
            to = m_above ? start + node->TotalHeight - own(node) : start + node->TotalHeight;
            Start = start;
        }
        return !path.empty();
    }

    // The top of a visible node's row, given the top of its subtree.
    std::uint64_t rowTop(PLazyNode Node, std::uint64_t Start) const
    {
        return m_above ? Start + Node->TotalHeight - own(Node) : Start;
    }

private:
    static bool visible(PLazyNode Node) { return Node->States.contains(TLazyNodeState::vsVisible); }
    static bool expanded(PLazyNode Node) { return Node->States.contains(TLazyNodeState::vsExpanded); }
    // A node's own row as the totals count it: nothing for a filtered one
    // that is not shown.
    std::uint64_t own(PLazyNode Node) const
    {
        return !m_showFiltered && Node->States.contains(TLazyNodeState::vsFiltered) ? 0 : Node->NodeHeight;
    }

    void pass(PLazyNode Node, std::uint64_t Start)
    {
        if (m_passed && ++m_count % TTreePositionCache::WalkMarkStep == 0)
            m_passed->push_back({Node, std::uint32_t(Start)});
    }

    // Into the subtree of Node, which starts at Start and holds Y, down to
    // the row that holds it.
    bool descend(PLazyNode Node, std::uint64_t Start, TWalkMark &Found)
    {
        for (;;) {
            const std::uint64_t ownHeight = own(Node);
            if (ownHeight > Node->TotalHeight)
                return false;
            const std::uint64_t top = rowTop(Node, Start);
            if (m_y >= top && m_y - top < ownHeight) {
                Found = {Node, std::uint32_t(Start)};
                return true;
            }
            if (!expanded(Node))
                return false;
            const std::uint64_t from = m_above ? Start : Start + ownHeight;
            const std::uint64_t to = m_above ? top : Start + Node->TotalHeight;
            if (!child(Node, from, to, Node, Start))
                return false;
        }
    }

    // The visible child of Parent whose subtree holds Y, which lies between
    // From and To, where the children's subtrees begin and end: counted from
    // whichever end is nearer.
    bool child(PLazyNode Parent, std::uint64_t From, std::uint64_t To, PLazyNode &Node, std::uint64_t &Start)
    {
        if (m_y - From <= To - m_y) {
            std::uint64_t at = From;
            for (PLazyNode node = Parent->FirstChild; node && at < To; node = node->NextSibling) {
                if (!visible(node))
                    continue;
                pass(node, at);
                if (m_y - at < node->TotalHeight) {
                    Node = node;
                    Start = at;
                    return true;
                }
                at += node->TotalHeight;
            }
            return false;
        }
        std::uint64_t at = To;
        for (PLazyNode node = Parent->LastChild; node; node = node->PrevSibling) {
            if (!visible(node))
                continue;
            if (node->TotalHeight > at - From)
                return false;
            at -= node->TotalHeight;
            pass(node, at);
            if (m_y >= at) {
                Node = node;
                Start = at;
                return true;
            }
        }
        return false;
    }

    // From the subtree of Node, which starts at Start, along its siblings
    // and out through its parents to the subtree that holds Y, or to the
    // parent whose own row holds it (m_foundRow).
    bool towards(PLazyNode &Node, std::uint64_t &Start)
    {
        if (m_y >= Start && m_y - Start < Node->TotalHeight)
            return true;
        PLazyNode node = Node;
        if (m_y >= Start) {
            std::uint64_t at = Start + node->TotalHeight;
            for (;;) {
                PLazyNode next = node->NextSibling;
                while (next && !visible(next))
                    next = next->NextSibling;
                if (next) {
                    pass(next, at);
                    if (m_y - at < next->TotalHeight) {
                        Node = next;
                        Start = at;
                        return true;
                    }
                    at += next->TotalHeight;
                    node = next;
                    continue;
                }
                PLazyNode parent = node->Parent;
                if (parent == m_root)
                    return false;
                // With children above, the parent's row follows its children.
                if (m_above) {
                    const std::uint64_t ownHeight = own(parent);
                    const std::uint64_t children = parent->TotalHeight - ownHeight;
                    if (ownHeight > parent->TotalHeight || children > at)
                        return false;
                    if (m_y - at < ownHeight) {
                        Node = parent;
                        Start = at - children;
                        m_foundRow = true;
                        return true;
                    }
                    at += ownHeight;
                }
                node = parent;
            }
        }
        std::uint64_t at = Start;
        for (;;) {
            PLazyNode previous = node->PrevSibling;
            while (previous && !visible(previous))
                previous = previous->PrevSibling;
            if (previous) {
                if (previous->TotalHeight > at)
                    return false;
                at -= previous->TotalHeight;
                pass(previous, at);
                if (m_y >= at) {
                    Node = previous;
                    Start = at;
                    return true;
                }
                node = previous;
                continue;
            }
            PLazyNode parent = node->Parent;
            if (parent == m_root)
                return false;
            // In tree order the parent's row comes before its children.
            if (!m_above) {
                const std::uint64_t ownHeight = own(parent);
                if (ownHeight > at)
                    return false;
                at -= ownHeight;
                if (m_y >= at) {
                    Node = parent;
                    Start = at;
                    m_foundRow = true;
                    return true;
                }
            }
            node = parent;
        }
    }

    PLazyNode m_root;
    bool m_above;
    bool m_showFiltered;
    std::vector<TWalkMark> *m_passed;
    std::uint64_t m_y = 0;
    unsigned m_count = 0;
    bool m_foundRow = false;
};

// How far a walk from the subtree at Mark has to go to reach Y, in pixels.
std::uint64_t walkDistance(const TWalkMark &Mark, std::uint64_t Y)
{
    if (Y < Mark.Start)
        return Mark.Start - Y;
    const std::uint64_t end = std::uint64_t(Mark.Start) + Mark.Node->TotalHeight;
    return Y < end ? 0 : Y - end;
}

// Marks a walk passed, added to those kept; one per start.
void keepMarks(std::vector<TWalkMark> &Kept, std::vector<TWalkMark> &Passed)
{
    if (Passed.empty() || Kept.size() >= TTreePositionCache::MaxWalkMarks)
        return;
    const auto byStart = [](const TWalkMark &a, const TWalkMark &b) { return a.Start < b.Start; };
    std::sort(Passed.begin(), Passed.end(), byStart);
    const std::size_t old = Kept.size();
    Kept.insert(Kept.end(), Passed.begin(), Passed.end());
    std::inplace_merge(Kept.begin(), Kept.begin() + std::ptrdiff_t(old), Kept.end(), byStart);
    Kept.erase(std::unique(Kept.begin(), Kept.end(),
                           [](const TWalkMark &a, const TWalkMark &b) { return a.Start == b.Start; }),
               Kept.end());
}

} // namespace

PLazyNode TBaseLazyTree::walkToOffset(std::uint32_t Y, std::uint32_t &NodeTop)
{
    TTreePositionCache &cache = *m_cache;
    std::vector<TWalkMark> passed;
    TSubtreeWalk walk(m_store->Root, childrenAbove(true), toOption(TLTPaintOption::toShowFilteredNodes), &passed);
    std::uint64_t height = 0;
    if (walk.total(height)) {
        if (Y >= height) {
            NodeTop = std::uint32_t(height);
            return nullptr;
        }
        // The nearest known place: the first or the last row, the last row
        // found, or a node an earlier walk passed on either side of Y.
        TWalkMark from{nullptr, 0};
        std::uint64_t best = std::min<std::uint64_t>(Y, height - Y);
        const auto consider = [&](const TWalkMark &mark) {
            if (mark.Node && walkDistance(mark, Y) < best) {
                best = walkDistance(mark, Y);
                from = mark;
            }
        };
        consider(cache.WalkHint);
        auto after = std::upper_bound(cache.WalkMarks.begin(), cache.WalkMarks.end(), Y,
                                      [](std::uint64_t y, const TWalkMark &mark) { return y < mark.Start; });
        if (after != cache.WalkMarks.end())
            consider(*after);
        if (after != cache.WalkMarks.begin())
            consider(*(after - 1));
        TWalkMark found{nullptr, 0};
        if (walk.find(Y, from, found)) {
            cache.WalkHint = found;
            keepMarks(cache.WalkMarks, passed);
            NodeTop = std::uint32_t(walk.rowTop(found.Node, found.Start));
            return found.Node;
        }
    }
    // The totals do not add up (they always should): every row is summed.
    cache.forgetWalks();
    return walkRowsToOffset(GetFirstVisibleNoInit(nullptr, true), 0, Y, NodeTop);
}

PLazyNode TBaseLazyTree::walkRowsToOffset(PLazyNode node, std::uint32_t top, std::uint32_t Y, std::uint32_t &NodeTop)
{
    for (; node; node = GetNextVisibleNoInit(node, true)) {
        if (Y < top + node->NodeHeight) {
            NodeTop = top;
            return node;
        }
        top += node->NodeHeight;
    }
    NodeTop = top;
    return nullptr;
}

PLazyNode TBaseLazyTree::GetNodeAtOffset(std::uint32_t Y, std::uint32_t &NodeTop)
{
    std::uint32_t top = 0;
    PLazyNode node = nullptr;
    if (const TRowIndex *rows = usableRowIndex()) {
        if (const TRowIndex::Entry *entry = rows->entryForPosition(Y)) {
            // Every row is an entry: Y lies in the entry's row, unless below
            // the last row, where the walk ends.
            if (Y < entry->Top + entry->Node->NodeHeight) {
                NodeTop = entry->Top;
                return entry->Node;
            }
            node = entry->Node;
            top = entry->Top;
        }
    } else if (TreeStates().contains(tsUseCache)) {
        node = CacheEntryForPosition(Y, top);
    } else {
        // Before the cache exists (or while rows measured on demand keep
        // the tree without one).
        return walkToOffset(Y, NodeTop);
    }
    if (!node)
        node = GetFirstVisibleNoInit(nullptr, true);
    return walkRowsToOffset(node, top, Y, NodeTop);
}

std::uint32_t TBaseLazyTree::GetNodeTop(PLazyNode Node)
{
    if (const TRowIndex *rows = usableRowIndex()) {
        const auto order = [this](PLazyNode a, PLazyNode b) { return CompareTreeOrder(a, b, true); };
        if (const TRowIndex::Entry *entry = rows->entryForNode(Node, order)) {
            // Every visible row is its own entry; a node whose entry is
            // another row is not visible and takes the walk below.
            if (entry->Node == Node)
                return entry->Top;
        }
    }
    // A node the tree does not show lies below the last row shown before
    // it: a walk down from an entry would never meet it and count every
    // row to the end.
    if (Node && Node != m_store->Root && (!GetFullyVisible(Node) || GetEffectivelyFiltered(Node))) {
        const PLazyNode previous = GetPreviousVisibleNoInit(Node, true);
        return previous ? GetNodeTop(previous) + previous->NodeHeight : 0;
    }
    std::uint32_t top = 0;
    PLazyNode entry = TreeStates().contains(tsUseCache) ? CacheEntryForNode(Node, top) : nullptr;
    if (entry) {
        for (PLazyNode node = entry; node && node != Node; node = GetNextVisibleNoInit(node, true))
            top += node->NodeHeight;
        return top;
    }
    // A row the tree shows: by whole subtrees; where their totals do not
    // add up, the rows before it.
    if (Node && Node != m_store->Root) {
        const TSubtreeWalk walk(m_store->Root, childrenAbove(true), toOption(TLTPaintOption::toShowFilteredNodes),
                                nullptr);
        std::uint64_t start = 0;
        if (walk.subtreeStart(Node, start))
            return std::uint32_t(walk.rowTop(Node, start));
    }
    for (PLazyNode node = GetPreviousVisibleNoInit(Node, true); node; node = GetPreviousVisibleNoInit(node, true))
        top += node->NodeHeight;
    return top;
}

} // namespace vtree
