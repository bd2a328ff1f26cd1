// Expansion, hiding, filtering and row heights. Every change keeps the
// subtree totals and the count of rows the tree can show exact.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeNodeStore.h"
#include "controls/vtree/TreePositionCache.h"
#include "platform/InterfaceThread.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <utility>

namespace vtree {

using enum TLazyNodeState;
using TLazyTreeState::tsCollapsing;
using TLazyTreeState::tsExpanding;
using TLazyTreeState::tsToggling;

bool TBaseLazyTree::GetEffectivelyFiltered(PLazyNode Node) const
{
    return Node && Node->States.contains(vsFiltered) && !toOption(TLTPaintOption::toShowFilteredNodes);
}

bool TBaseLazyTree::GetEffectivelyVisible(PLazyNode Node) const
{
    return Node && Node->States.contains(vsVisible) && !GetEffectivelyFiltered(Node);
}

// Checks every ancestor from the parent up to, but not including, the root, and each must be both
// expanded and visible. Node's own flags are not read, and a direct child of the root passes at
// once. Node must not be the root, because the walk starts at its parent and stops only when it
// reaches the root.
bool TBaseLazyTree::shownPathFrom(PLazyNode Node) const
{
    for (PLazyNode parent = Node->Parent; parent != m_store->Root; parent = parent->Parent)
        if (!parent->States.containsAll({vsExpanded, vsVisible}))
            return false;
    return true;
}

bool TBaseLazyTree::GetVisiblePath(PLazyNode Node) const
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::invalidParameters);
    return shownPathFrom(Node);
}

// Filtering is not considered here, so a filtered node with vsVisible on a shown path still counts
// as fully visible. The root needs only its own vsVisible.
bool TBaseLazyTree::GetFullyVisible(PLazyNode Node) const
{
    LT_ASSERT(Node, assertions::invalidParameter);
    return Node->States.contains(vsVisible) && (Node == m_store->Root || shownPathFrom(Node));
}

void TBaseLazyTree::SetFullyVisible(PLazyNode Node, bool Value)
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::invalidParameterNoStop);
    // When hiding, only Node's own flag changes. When showing, every ancestor below the root,
    // nearest first, is expanded if collapsed and made visible if hidden, so Node ends on a shown
    // path.
    SetVisible(Node, Value);
    if (!Value)
        return;
    for (PLazyNode parent = Node->Parent; parent != m_store->Root; parent = parent->Parent) {
        if (!parent->States.contains(vsExpanded))
            ToggleNode(parent);
        if (!parent->States.contains(vsVisible))
            SetVisible(parent, true);
    }
}

void TBaseLazyTree::SetVisiblePath(PLazyNode Node, bool Value)
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::invalidParameter);
    // Only collapsed ancestors are expanded. The vsVisible flags of Node and its ancestors stay as
    // they are, and false does nothing.
    if (!Value)
        return;
    for (PLazyNode parent = Node->Parent; parent != m_store->Root; parent = parent->Parent)
        if (!parent->States.contains(vsExpanded))
            ToggleNode(parent);
}

void TBaseLazyTree::SetExpanded(PLazyNode Node, bool Value)
{
    // Null and the root are ignored without an assertion. ToggleNode runs only when the expanded
    // state differs from Value.
    if (Node && Node != m_store->Root && Node->States.contains(vsExpanded) != Value)
        ToggleNode(Node);
}

void TBaseLazyTree::ToggleNode(PLazyNode Node)
{
    LT_ASSERT(Node, assertions::nodeNil);
    // The hidden root stays open: closed, it would count no rows while its
    // children are still walked and drawn as shown.
    if (Node == m_store->Root || Node->States.containsAny({vsDeleting, vsToggling}))
        return;
    // vsToggling on the node makes a nested toggle of the same node, started from a handler called
    // below, return at the check above.
    StateScope toggling(*this, tsToggling);
    Node->States.include(vsToggling);
    // Clears vsToggling on every way out, including a refused query or an exception from a
    // handler.
    platform::Finally leave([Node] { Node->States.exclude(vsToggling); });

    bool toggled = false;
    bool expanded = false;
    std::int64_t heightDelta = 0;
    if (Node->States.contains(vsExpanded)) {
        if (QueryCollapsing(Node)) {
            // The animation gets the negative height of the rows that vanish: NodeHeight 20 and
            // TotalHeight 120 give -100.
            AnimateToggle(Node, false, std::int64_t(Node->NodeHeight) - std::int64_t(Node->TotalHeight));
            // The expand branch passes a difference with true. This branch instead passes the
            // total the collapsed node keeps: its own row height, or 0 when it is effectively
            // filtered.
            PropagateTotalHeight(Node, GetEffectivelyFiltered(Node) ? 0 : Node->NodeHeight, false);
            // The rows below are subtracted only when Node itself is on screen. They are counted
            // before vsExpanded is cleared.
            if (GetFullyVisible(Node))
                m_store->VisibleCount -= ShownDescendantCount(Node);
            Node->States.exclude(vsExpanded);
            toggled = true;
            NotifyCollapsed(Node);
            // With auto-free on collapse the children are deleted. vsHasChildren is set again, so
            // the node stays expandable and its children are made anew on the next expansion.
            if (toOption(TLTAutoOption::toAutoFreeOnCollapse) && Node->FirstChild) {
                DeleteChildren(Node, false);
                Node->States.include(vsHasChildren);
            }
        }
    } else if (QueryExpanding(Node)) {
        initOnDemand(Node);
        createChildrenOnDemand(Node);
        for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling) {
            if (child->States.contains(vsVisible)) {
                // Each visible child is measured before its total is read. Totals of 20, 20 and 60
                // give a heightDelta of 100.
                MeasureItemHeight(TreeCanvas(), child);
                heightDelta += child->TotalHeight;
            }
        }
        if (autoSortApplies())
            Sort(Node, SortColumn(), SortDirection(), false);
        AnimateToggle(Node, true, heightDelta);
        // Here vsExpanded is set before totals and the count change, the reverse of the collapse
        // branch.
        Node->States.include(vsExpanded);
        PropagateTotalHeight(Node, heightDelta, true);
        if (GetFullyVisible(Node))
            m_store->VisibleCount += ShownDescendantCount(Node);
        toggled = expanded = true;
        NotifyExpanded(Node);
    }
    // A refused toggle changes and repaints nothing.
    if (!toggled)
        return;
    MarkCacheStale();
    // Inside an update only the ranges are refreshed; scroll bars, scrolling and painting are
    // skipped here.
    if (IsUpdating()) {
        UpdateRanges();
        return;
    }
    ScheduleCacheValidation();
    // With children, every row below Node moves, so everything from Node down is redrawn. Without
    // children only Node's own row is repainted.
    if (Node->FirstChild) {
        UpdateRanges();
        UpdateScrollBars(true);
        // A new expansion scrolls its rows into view, but not during FullExpand (tsExpanding) or
        // while painting.
        if (expanded && !TreeStates().containsAny({tsExpanding, TLazyTreeState::tsPainting}))
            scrollExpandedIntoView(Node, heightDelta);
        InvalidateToBottom(Node);
    } else {
        InvalidateNode(Node);
    }
}

void TBaseLazyTree::FullExpand(PLazyNode Node)
{
    // A root total under 2 leaves no node besides the root, so there is nothing to expand.
    if (m_store->Root->TotalCount < 2)
        return;
    if (Node == m_store->Root)
        Node = nullptr;
    StateScope expanding(*this, tsExpanding);
    BeginOperation(TLTOperationKind::okExpand);
    BeginUpdate();
    // The expansion ends before its update does: the automatic sort at
    // the update's end is not part of it, and a cancelled expansion does
    // not cancel that sort too.
    platform::Finally end([this] {
        EndOperation(TLTOperationKind::okExpand);
        EndUpdate();
    });

    // The walk ends at the first node after Node's subtree. Without Node it runs to the end of the
    // tree.
    PLazyNode stop = Node ? nextAfterSubtree(Node) : nullptr;
    PLazyNode node = Node ? Node : m_store->Root->FirstChild;
    initOnDemand(node);
    // GetNext walks in tree order with initialisation, so the children each toggle has just made
    // are visited and expanded in turn. A cancel leaves the nodes already expanded open.
    while (node && node != stop) {
        if (!node->States.contains(vsExpanded))
            ToggleNode(node);
        if (OperationCancelRequested())
            break;
        node = GetNext(node, false);
    }
}

void TBaseLazyTree::FullCollapse(PLazyNode Node)
{
    if (m_store->Root->TotalCount < 2)
        return;
    if (Node == m_store->Root)
        Node = nullptr;
    StateScope collapsing(*this, tsCollapsing);
    BeginUpdate();
    platform::Finally endUpdate([this] { EndUpdate(); });

    // Walks backwards from the subtree's last visible node, so lower nodes are collapsed before
    // those above them. The walk stops at Node, or at the start when Node is null, and Node itself
    // is handled last.
    for (PLazyNode node = GetLastVisibleNoInit(Node, true); node && node != Node; node = GetPreviousNoInit(node, true))
        if (node->States.containsAll({vsExpanded, vsHasChildren}))
            ToggleNode(node);
    if (Node && Node->States.containsAll({vsExpanded, vsHasChildren}))
        ToggleNode(Node);
}

bool TBaseLazyTree::GetVisible(PLazyNode Node)
{
    if (!Node)
        Node = m_store->Root;
    initOnDemand(Node);
    return Node->States.contains(vsVisible);
}

void TBaseLazyTree::SetVisible(PLazyNode Node, bool Value)
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::invalidParameter);
    // An unchanged value returns at once, so totals and counts are never adjusted twice.
    if (Node->States.contains(vsVisible) == Value)
        return;
    StopCacheValidation();
    const unsigned oldVisibleCount = m_store->VisibleCount;
    PLazyNode parent = Node->Parent;
    // The parent's total holds Node's rows only while the parent is expanded, so only then does it
    // move.
    const bool parentExpanded = parent->States.contains(vsExpanded);
    if (Value) {
        Node->States.include(vsVisible);
        if (parentExpanded)
            PropagateTotalHeight(parent, Node->TotalHeight, true);
        // Showing sets vsVisible before counting, so GetEffectivelyVisible can add Node's own row.
        // A node with three shown descendants, not filtered, on a shown path adds 4.
        if (shownPathFrom(Node))
            m_store->VisibleCount += ShownDescendantCount(Node) + (GetEffectivelyVisible(Node) ? 1 : 0);
        // A parent marked as having all children hidden loses that mark once a child that is not
        // effectively filtered shows.
        if (!GetEffectivelyFiltered(Node))
            parent->States.exclude(vsAllChildrenHidden);
    } else {
        if (parentExpanded)
            PropagateTotalHeight(parent, -static_cast<std::int64_t>(Node->TotalHeight), true);
        // Hiding counts before vsVisible is cleared, so the same rows that showing added are
        // removed.
        if (shownPathFrom(Node))
            m_store->VisibleCount -= ShownDescendantCount(Node) + (GetEffectivelyVisible(Node) ? 1 : 0);
        Node->States.exclude(vsVisible);
        // During an update only tsUpdateHiddenChildrenNeeded is set on the tree; otherwise the
        // parent's flag is recomputed at once.
        if (IsUpdating())
            ChangeTreeStates(TLazyTreeState::tsUpdateHiddenChildrenNeeded, {});
        else
            UpdateHiddenChildrenFlag(parent);
    }
    visibleCountChanged(oldVisibleCount);
}

// Rows came or went: the scroll range and the picture follow.
void TBaseLazyTree::visibleCountChanged(unsigned oldVisibleCount)
{
    // The cache is marked stale even when the count is unchanged, since heights may have moved.
    MarkCacheStale();
    if (m_store->VisibleCount != oldVisibleCount && !IsUpdating()) {
        ScheduleCacheValidation();
        UpdateScrollBars(true);
        Invalidate();
    }
}

void TBaseLazyTree::SetFiltered(PLazyNode Node, bool Value)
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::invalidParameter);
    initOnDemand(Node);
    if (Node->States.contains(vsFiltered) == Value)
        return;
    StopCacheValidation();
    const unsigned oldVisibleCount = m_store->VisibleCount;
    // With filtered nodes shown, filtering changes no height or row count, only the flags.
    const bool showFiltered = toOption(TLTPaintOption::toShowFilteredNodes);
    if (Value) {
        Node->States.include(vsFiltered);
        if (!showFiltered) {
            // Only Node's own row height is removed; its children's rows stay, as filtered rows
            // are passed over while their children still show. A childless node still initialising
            // instead gets PropagateTotalHeight with 0 and false.
            if (!Node->States.contains(vsInitializing) || Node->States.contains(vsHasChildren))
                PropagateTotalHeight(Node, -static_cast<std::int64_t>(Node->NodeHeight), true);
            else
                PropagateTotalHeight(Node, 0, false);
            // Only Node's own row leaves the count, and only when Node is on screen.
            if (GetFullyVisible(Node))
                --m_store->VisibleCount;
        }
        if (IsUpdating())
            ChangeTreeStates(TLazyTreeState::tsUpdateHiddenChildrenNeeded, {});
        else
            UpdateHiddenChildrenFlag(Node->Parent);
    } else {
        Node->States.exclude(vsFiltered);
        if (!showFiltered) {
            // The stored NodeHeight comes back, including a height set while the node was
            // filtered.
            PropagateTotalHeight(Node, Node->NodeHeight, true);
            if (GetFullyVisible(Node))
                ++m_store->VisibleCount;
        }
        if (Node->States.contains(vsVisible))
            Node->Parent->States.exclude(vsAllChildrenHidden);
    }
    visibleCountChanged(oldVisibleCount);
}

void TBaseLazyTree::SetDisabled(PLazyNode Node, bool Value)
{
    // Disabling changes neither heights nor counts. Only the row is repainted, and not during an
    // update.
    if (!Node || Node->States.contains(vsDisabled) == Value)
        return;
    if (Value)
        Node->States.include(vsDisabled);
    else
        Node->States.exclude(vsDisabled);
    if (!IsUpdating())
        InvalidateNode(Node);
}

bool TBaseLazyTree::GetMultiline(PLazyNode Node) const
{
    return Node && Node != m_store->Root && Node->States.contains(vsMultiline);
}

void TBaseLazyTree::SetMultiline(PLazyNode Node, bool Value)
{
    if (!Node || Node == m_store->Root || Node->States.contains(vsMultiline) == Value)
        return;
    if (Value)
        Node->States.include(vsMultiline);
    else
        Node->States.exclude(vsMultiline);
    if (!IsUpdating())
        InvalidateNode(Node);
}

unsigned TBaseLazyTree::GetNodeHeight(PLazyNode Node)
{
    if (!Node || Node == m_store->Root)
        return 0;
    // With variable heights a call may run the application's measuring, unless the node is being
    // deleted. MeasureItemHeight does nothing once vsHeightMeasured is set.
    if (toOption(TLTMiscOption::toVariableNodeHeight) && !Node->States.contains(vsDeleting)) {
        // Asked by the cache worker's build, the initialisation runs on the
        // interface thread as the measuring does: both ask the application,
        // whose handlers may change the tree and stop the build, after which
        // the worker touches the node no more.
        const bool building = !platform::isInterfaceThread();
        if (!Node->States.contains(vsInitialized)) {
            RunOnInterfaceThread([this, Node] { initOnDemand(Node); });
            // In the worker, a stopped build makes this return 0 instead of a height.
            if (building && StopValidationRequested())
                return 0;
        }
        MeasureItemHeight(TreeCanvas(), Node);
        if (building && StopValidationRequested())
            return 0;
    }
    return Node->NodeHeight;
}

void TBaseLazyTree::SetNodeHeight(PLazyNode Node, unsigned Value)
{
    // The record keeps 16 bits: clamped here, the totals move by what is stored.
    Value = std::min(Value, 0xFFFFu);
    // Null, the root, an unchanged clamped value and a read-only tree all leave the height alone.
    if (!Node || Node == m_store->Root || Node->NodeHeight == Value || IsReadOnly())
        return;
    // A row's height that changes while the cache is built, other than by
    // the build's own measuring of it, stops the build before the height
    // moves (the walk may have passed the row), and the build is done
    // again; the build itself reads the heights it measured as it goes.
    const bool stopped = TreeStates().contains(TLazyTreeState::tsValidating) && !GetEffectivelyFiltered(Node)
                         && Node != m_cache->MeasuredForBuild;
    if (stopped)
        StopCacheValidation();
    // The difference is taken in 64 bits: 100 to 20 gives -80, and 20 to a clamped 65535 gives
    // +65515.
    const std::int64_t difference = static_cast<std::int64_t>(Value) - Node->NodeHeight;
    Node->NodeHeight = static_cast<std::uint16_t>(Value);
    // A filtered row adds no height to the totals, so only the stored value changes. SetFiltered
    // adds the stored height back when the filter is lifted.
    if (GetEffectivelyFiltered(Node))
        return;
    PropagateTotalHeight(Node, difference, true);
    UpdateEditBounds();
    MarkCacheStale();
    // Scroll bars and repaint follow only for a row on screen, outside an update and outside a
    // build, paint or resize. A build stopped above is scheduled again.
    if (!TreeStates().containsAny({TLazyTreeState::tsValidating, TLazyTreeState::tsPainting, TLazyTreeState::tsSizing})
        && GetFullyVisible(Node) && !IsUpdating()) {
        ScheduleCacheValidation();
        InvalidateToBottom(Node);
        UpdateScrollBars(true);
    } else if (stopped && !IsUpdating()) {
        ScheduleCacheValidation();
    }
}

void TBaseLazyTree::MeasureItemHeight(platform::TCanvas *Canvas, PLazyNode Node)
{
    // A node is measured once. The flag is set even without variable heights, so later calls
    // return at once.
    if (Node->States.contains(vsHeightMeasured))
        return;
    Node->States.include(vsHeightMeasured);
    if (!toOption(TLTMiscOption::toVariableNodeHeight))
        return;
    const bool forBuild = !platform::isInterfaceThread();
    RunOnInterfaceThread([this, Canvas, Node, forBuild] {
        int height = Node->NodeHeight;
        QueryMeasureItem(Canvas, Node, height);
        PLazyNode &measured = m_cache->MeasuredForBuild;
        // Only a call from the worker marks Node as the build's own measurement, so SetNodeHeight
        // does not stop that build. The previous value is restored afterwards, which keeps nested
        // calls right.
        const PLazyNode outer = std::exchange(measured, forBuild ? Node : measured);
        platform::Finally restore([&measured, outer] { measured = outer; });
        // A negative height from the handler becomes 0.
        SetNodeHeight(Node, static_cast<unsigned>(std::max(height, 0)));
    });
}

void TBaseLazyTree::showFilteredRows(bool Shown)
{
    // Walks existing nodes without initialising, and only nodes with vsFiltered change. Each fully
    // visible one gains or loses its own row, and every one gains or loses its NodeHeight in the
    // totals, as SetFiltered does for a single node.
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node)) {
        if (!node->States.contains(TLazyNodeState::vsFiltered))
            continue;
        if (GetFullyVisible(node)) {
            if (Shown)
                ++m_store->VisibleCount;
            else
                --m_store->VisibleCount;
        }
        PropagateTotalHeight(node, Shown ? node->NodeHeight : -static_cast<std::int64_t>(node->NodeHeight), true);
    }
}

} // namespace vtree
