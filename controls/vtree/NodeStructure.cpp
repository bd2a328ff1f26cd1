// Creating, linking, unlinking and deleting nodes, with the bookkeeping every
// change owes: sibling links and indexes, the totals, the visible count, the
// hidden-children flag and the structure-change notification.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeNodeStore.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

namespace vtree {

using enum TLazyNodeState;
using enum TLTNodeAttachMode;
using TLazyTreeState::tsIterating;

// A null node means the root, so GetChildCount(nullptr) gives the number of top-level nodes.
std::uint32_t TBaseLazyTree::GetChildCount(PLazyNode Node) const { return (Node ? Node : m_store->Root)->ChildCount; }

bool TBaseLazyTree::GetHasChildren(PLazyNode Node) const
{
    return (Node ? Node : m_store->Root)->States.contains(vsHasChildren);
}

// Clearing the flag also deletes any children already made; a read-only tree ignores both
// directions.
void TBaseLazyTree::SetHasChildren(PLazyNode Node, bool Value)
{
    if (!Node || IsReadOnly())
        return;
    if (Value) {
        Node->States.include(vsHasChildren);
    } else {
        Node->States.exclude(vsHasChildren);
        DeleteChildren(Node, false);
    }
}

// Outside loading, Finally guarantees that EndUpdate follows BeginUpdate even if making or
// deleting nodes throws.
void TBaseLazyTree::SetRootNodeCount(std::uint32_t Value)
{
    if (m_store->Loading) {
        // The nodes come when loading ends.
        m_store->Root->ChildCount = Value;
        ChangeTreeStates(TLazyTreeState::tsNeedRootCountUpdate, {});
        return;
    }
    if (Value == m_store->Root->ChildCount)
        return;
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    StopCacheValidation();
    SetChildCount(m_store->Root, Value);
}

// The count stored while loading is the target. ChildCount is set to the top-level nodes really
// linked, so SetChildCount makes only the difference. For example, a target of 10 with 3 made
// earlier makes 7.
void TBaseLazyTree::Loaded()
{
    m_store->Loading = false;
    if (!TreeStates().contains(TLazyTreeState::tsNeedRootCountUpdate))
        return;
    ChangeTreeStates({}, TLazyTreeState::tsNeedRootCountUpdate);
    const std::uint32_t count = m_store->Root->ChildCount;
    if (count == 0)
        return;
    // Top-level nodes made before loading are among the count.
    std::uint32_t there = 0;
    for (PLazyNode node = m_store->Root->FirstChild; node; node = node->NextSibling)
        ++there;
    m_store->Root->ChildCount = there;
    const bool readOnly = IsReadOnly();
    // SetChildCount does nothing on a read-only tree, so the flag is lifted. Destructors run in
    // reverse order, so EndUpdate runs before read-only is restored.
    FOptions->FMiscOptions.exclude(TLTMiscOption::toReadOnly);
    platform::Finally restore([this, readOnly] {
        if (readOnly)
            FOptions->FMiscOptions.include(TLTMiscOption::toReadOnly);
    });
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    SetChildCount(m_store->Root, count);
}

// A null node means the root, and a count of 0 deletes every child. Growing appends new last
// children; shrinking deletes from the end.
void TBaseLazyTree::SetChildCount(PLazyNode Node, std::uint32_t NewChildCount)
{
    if (IsReadOnly())
        return;
    if (!Node)
        Node = m_store->Root;
    if (NewChildCount == 0) {
        DeleteChildren(Node, false);
        return;
    }
    if (NewChildCount == Node->ChildCount)
        return;
    StopCacheValidation();
    if (NewChildCount > Node->ChildCount) {
        if (!Node->LastChild)
            Node->States.include(vsHasChildren);
        Node->States.exclude({vsAllChildrenHidden, vsHeightMeasured});
        // Taken before any child exists: the new rows count as visible only under an expanded,
        // fully visible node.
        const bool shown = Node->States.contains(vsExpanded) && GetFullyVisible(Node);
        const std::uint32_t oldTotalHeight = Node->TotalHeight;
        std::uint32_t created = 0;
        std::int64_t heights = 0;
        const bool variableHeight = toOption(TLTMiscOption::toVariableNodeHeight);
        // Rows made at the end of the top level: every step-th is marked
        // with its top for the walks, as few as the marks may hold.
        const std::uint32_t making = NewChildCount - Node->ChildCount;
        const std::uint32_t step = madeRowMarkStep(making);
        // Marks are kept only for the root while it is expanded with fixed heights, when at least
        // two steps are made and the old total covers the root's own height. With a step of 4, the
        // rows made at creation numbers 2, 6, 10 and so on are marked. Each mark holds the summed
        // height of the rows made before it.
        const bool marking = Node == m_store->Root && Node->States.contains(vsExpanded) && !variableHeight
                             && making >= 2 * step && oldTotalHeight >= Node->NodeHeight;
        std::vector<std::pair<PLazyNode, std::uint32_t>> made;
        {
            // Whatever a handler does meanwhile, the nodes made so far are
            // counted.
            platform::Finally account([&] {
                // The totals are adjusted once for all made nodes, not per node. The height is set
                // absolutely to the old total plus the new children's heights, and only when the
                // node is expanded.
                if (created == 0)
                    return;
                if (Node->States.contains(vsExpanded))
                    PropagateTotalHeight(Node, oldTotalHeight + heights, false);
                PropagateTotalCount(Node, created, true);
                if (shown)
                    m_store->VisibleCount += created;
            });
            while (Node->ChildCount < NewChildCount) {
                PLazyNode child = AllocateNode();
                linkAsLastChild(Node, child);
                // ChildCount grows with each linked node, so it matches the links if AllocateNode
                // or GetNodeHeight throws.
                ++Node->ChildCount;
                // Heights beyond the 32-bit range are not recorded, so the cast to std::uint32_t
                // cannot wrap.
                if (marking && created % step == step / 2 && heights <= std::numeric_limits<std::uint32_t>::max())
                    made.emplace_back(child, std::uint32_t(heights));
                ++created;
                // In variable-height mode GetNodeHeight can set the child's TotalHeight before it
                // is added to heights.
                if (variableHeight)
                    GetNodeHeight(child);
                heights += child->TotalHeight;
            }
        }
        const bool sorting = !IsUpdating() && autoSortApplies();
        if (sorting)
            Sort(Node, SortColumn(), SortDirection(), true);
        MarkCacheStale();
        // Marks are stored only if no sort reordered the rows and every planned row was made. The
        // value passed is the old total without the root's own NodeHeight.
        if (marking && !sorting && created == making)
            markMadeRows(made, oldTotalHeight - Node->NodeHeight);
    } else {
        // Deletes last children until the count is reached, and stops once no child is left even
        // if ChildCount is still higher.
        while (Node->ChildCount > NewChildCount && Node->LastChild)
            DeleteNode(Node->LastChild);
    }
    if (!IsUpdating()) {
        ScheduleCacheValidation();
        UpdateScrollBars(true);
        Invalidate();
    }
    ReportStructureChange(Node, TChangeReason::crChildAdded);
}

// The new node is made by SetChildCount under a raised update count, so that call does no
// repainting of its own, and it ends up as LastChild. The data is stored before any sort, so the
// sort sees it.
PLazyNode TBaseLazyTree::AddChild(PLazyNode Parent, void *UserData)
{
    if (IsReadOnly())
        return nullptr;
    checkInitialUserData(UserData);
    CancelEditNode();
    if (!Parent)
        Parent = m_store->Root;
    initOnDemand(Parent);
    {
        RaisedUpdateCount raised(*this);
        SetChildCount(Parent, Parent->ChildCount + 1);
        Parent->States.exclude(vsAllChildrenHidden);
    }
    PLazyNode result = Parent->LastChild;
    if (UserData)
        result->SetData(UserData);
    MarkCacheStale();
    if (IsUpdating())
        return result;
    ScheduleCacheValidation();
    if (TreeStates().contains(TLazyTreeState::tsStructureChangePending))
        ReportStructureChange(Parent, TChangeReason::crChildAdded);
    if (autoSortApplies())
        Sort(Parent, SortColumn(), SortDirection(), true);
    InvalidateToBottom(Parent);
    UpdateScrollBars(true);
    return result;
}

PLazyNode TBaseLazyTree::AddChild(PLazyNode Parent, platform::IInterface *UserData)
{
    if (!UserData)
        return AddChild(Parent, static_cast<void *>(nullptr));
    // The reference is the node's: taken before the node is asked for, it
    // stays with the caller's object when no node comes of it (a read-only
    // tree, or a failure while adding).
    UserData->AddRef();
    PLazyNode result = AddChild(Parent, static_cast<void *>(UserData));
    if (result)
        result->States.include(vsReleaseCallOnUserDataRequired);
    return result;
}

PLazyNode TBaseLazyTree::InsertNode(PLazyNode Node, TLTNodeAttachMode Mode, void *UserData)
{
    // amNoWhere returns before anything is allocated.
    if (Mode == amNoWhere)
        return nullptr;
    checkInitialUserData(UserData);
    CancelEditNode();
    if (!Node)
        Node = m_store->Root;
    if (Node == m_store->Root)
        Mode = attachModeAtRoot(Mode);
    PLazyNode result = AllocateNode();
    try {
        if (Mode == amAddChildFirst || Mode == amAddChildLast)
            initOnDemand(Node);
    } catch (...) {
        // The record goes back to the allocator before the exception moves on, so a failing
        // initOnDemand loses no block.
        m_store->Allocator.release(result);
        throw;
    }
    // The rows below the new one move: the cache is built again.
    StopCacheValidation();
    LinkNode(result, Node, Mode, *this);
    MarkCacheStale();
    if (UserData)
        result->SetData(UserData);
    if (!IsUpdating()) {
        ScheduleCacheValidation();
        if (autoSortApplies())
            Sort(Mode == amInsertBefore || Mode == amInsertAfter ? Node->Parent : Node, SortColumn(), SortDirection(),
                 true);
        UpdateScrollBars(true);
        InvalidateToBottom(Mode == amInsertBefore ? result : Node);
    }
    ReportStructureChange(result, TChangeReason::crNodeAdded);
    return result;
}

// Target is the tree whose store and totals are updated, so the counts land in Target's root even
// when Target is not this tree.
void TBaseLazyTree::LinkNode(PLazyNode Node, PLazyNode Destination, TLTNodeAttachMode Mode, TBaseLazyTree &Target)
{
    if (Destination == Target.m_store->Root)
        Mode = attachModeAtRoot(Mode);
    if (Mode != amNoWhere)
        Target.forgetWalkMarks();
    switch (Mode) {
    case amNoWhere:
        break;
    // The new node takes Destination's index, and Destination and every later sibling move up one.
    // Inserting before index 2 of 0 to 4 gives the new node 2 and renumbers the old 2 to 4 as 3 to
    // 5.
    case amInsertBefore:
        Node->PrevSibling = Destination->PrevSibling;
        Destination->PrevSibling = Node;
        Node->NextSibling = Destination;
        Node->Parent = Destination->Parent;
        Node->Index = Destination->Index;
        if (Node->PrevSibling)
            Node->PrevSibling->NextSibling = Node;
        else
            Node->Parent->FirstChild = Node;
        for (PLazyNode run = Destination; run; run = run->NextSibling)
            ++run->Index;
        break;
    case amInsertAfter:
        Node->NextSibling = Destination->NextSibling;
        Destination->NextSibling = Node;
        Node->PrevSibling = Destination;
        Node->Parent = Destination->Parent;
        if (Node->NextSibling)
            Node->NextSibling->PrevSibling = Node;
        else
            Node->Parent->LastChild = Node;
        // The loop starts at the new node itself, so it ends one past Destination. Inserting after
        // index 1 gives it 2 and renumbers the old 2 onward upward by one.
        Node->Index = Destination->Index;
        for (PLazyNode run = Node; run; run = run->NextSibling)
            ++run->Index;
        break;
    case amAddChildFirst:
        Node->NextSibling = Destination->FirstChild;
        if (Destination->FirstChild)
            Destination->FirstChild->PrevSibling = Node;
        else
            Destination->LastChild = Node;
        Destination->FirstChild = Node;
        Node->PrevSibling = nullptr;
        Node->Parent = Destination;
        Node->Index = 0;
        for (PLazyNode run = Node->NextSibling; run; run = run->NextSibling)
            ++run->Index;
        break;
    case amAddChildLast:
        linkAsLastChild(Destination, Node);
        break;
    }
    // Clears states a moved node may still carry; this runs for amNoWhere as well.
    Node->States.exclude({vsChecking, vsCutOrCopy, vsDeleting});
    if (Mode == amNoWhere)
        return;

    // Child count, has-children and total count always change. Height and visible count change
    // only when the parent is expanded and the node visible.
    PLazyNode parent = Node->Parent;
    ++parent->ChildCount;
    parent->States.include(vsHasChildren);
    Target.PropagateTotalCount(parent, Node->TotalCount, true);
    if (parent->States.contains(vsExpanded) && Node->States.contains(vsVisible)) {
        Target.PropagateTotalHeight(parent, Node->TotalHeight, true);
        // Only rows on a visible path count.
        if (parent == Target.m_store->Root || Target.GetFullyVisible(parent))
            Target.m_store->VisibleCount +=
                Target.ShownDescendantCount(Node) + (Target.GetEffectivelyVisible(Node) ? 1 : 0);
    }
    // A visible node clears the non-root parent's hidden-children flag. An invisible node sets it
    // only when it is the sole child; otherwise the flag stays as it was.
    if (parent != Target.m_store->Root) {
        if (Target.GetEffectivelyVisible(Node))
            parent->States.exclude(vsAllChildrenHidden);
        else if (parent->ChildCount == 1)
            parent->States.include(vsAllChildrenHidden);
    }
}

void TBaseLazyTree::focusLost(PLazyNode Node)
{
    // The focus is cleared only when this node holds it, and the notification passes the focus as
    // it stands afterwards.
    if (Node == FocusedNode()) {
        FocusNode(nullptr, false);
        NotifyFocusChanged(FocusedNode(), FocusedColumn());
    }
}

void TBaseLazyTree::UnlinkNode(PLazyNode Node, bool KeepFocus, bool Reindex, bool ParentClearing)
{
    LT_ASSERT(Node && Node != m_store->Root, assertions::nodeNilOrRoot);
    forgetWalkMarks();
    if (!KeepFocus)
        focusLost(Node);
    if (Node == RangeAnchor())
        ResetRangeAnchor();
    PLazyNode parent = Node->Parent;
    // Settled while the node is still among the children it counts.
    if (parent != m_store->Root && !ParentClearing) {
        // During an update the flag is settled later through tsUpdateHiddenChildrenNeeded rather
        // than right away.
        if (IsUpdating())
            ChangeTreeStates(TLazyTreeState::tsUpdateHiddenChildrenNeeded, {});
        else
            UpdateHiddenChildrenFlag(parent);
    }
    if (Node->States.contains(vsDeleting))
        return; // the parent is being emptied and resets its links itself
    Node->States.exclude(vsChecking);

    // Read before the step below, which can take vsExpanded from an emptied parent; otherwise the
    // node's height would not be subtracted.
    const bool heightShown = parent->States.contains(vsExpanded) && Node->States.contains(vsVisible);
    // Whether the node's rows are counted, decided before the parent may
    // collapse below.
    const unsigned counted =
        GetFullyVisible(Node) ? ShownDescendantCount(Node) + (GetEffectivelyVisible(Node) ? 1 : 0) : 0;
    --parent->ChildCount;
    // When the last child goes, a non-root parent loses has-children and collapses; the root keeps
    // its expanded state.
    if (parent->ChildCount == 0) {
        parent->States.exclude({vsAllChildrenHidden, vsHasChildren});
        if (parent != m_store->Root)
            parent->States.exclude(vsExpanded);
    }
    PropagateTotalCount(parent, -static_cast<std::int64_t>(Node->TotalCount), true);
    if (heightShown)
        PropagateTotalHeight(parent, -static_cast<std::int64_t>(Node->TotalHeight), true);
    m_store->VisibleCount -= counted;

    if (Node->PrevSibling)
        Node->PrevSibling->NextSibling = Node->NextSibling;
    else
        parent->FirstChild = Node->NextSibling;
    if (Node->NextSibling)
        Node->NextSibling->PrevSibling = Node->PrevSibling;
    else
        parent->LastChild = Node->PrevSibling;
    // Later siblings are renumbered from the removed node's index: removing 1 from 0 to 3 turns
    // the old 2 and 3 into 1 and 2. Without Reindex a gap is left for a later removal to close.
    if (Reindex) {
        std::uint32_t index = Node->Index;
        for (PLazyNode run = Node->NextSibling; run; run = run->NextSibling)
            run->Index = index++;
    }
}

// An iterative pre-order walk that enters only visible, expanded nodes and counts visible,
// unfiltered ones. Filtered nodes still have their children walked. Node itself is not counted,
// and a collapsed Node gives 0.
unsigned TBaseLazyTree::ShownDescendantCount(PLazyNode Node) const
{
    if (!Node->States.contains(vsExpanded))
        return 0;
    unsigned count = 0;
    PLazyNode node = Node->FirstChild;
    while (node) {
        if (node->States.contains(vsVisible)) {
            if (!GetEffectivelyFiltered(node))
                ++count;
            if (node->States.contains(vsExpanded) && node->FirstChild) {
                node = node->FirstChild;
                continue;
            }
        }
        // Climbs until a node with a next sibling is found, or the walk is back at Node.
        while (node != Node && !node->NextSibling)
            node = node->Parent;
        if (node == Node)
            break;
        node = node->NextSibling;
    }
    return count;
}

void TBaseLazyTree::UpdateHiddenChildrenFlag(PLazyNode Node)
{
    // The loop stops at the first effectively visible child. With no linked children,
    // vsHasChildren means children are still to come, so they are not all hidden.
    if (Node->FirstChild) {
        bool allHidden = true;
        for (PLazyNode child = Node->FirstChild; child && allHidden; child = child->NextSibling)
            allHidden = !GetEffectivelyVisible(child);
        if (allHidden)
            Node->States.include(vsAllChildrenHidden);
        else
            Node->States.exclude(vsAllChildrenHidden);
    } else if (Node->States.contains(vsHasChildren)) {
        Node->States.exclude(vsAllChildrenHidden);
    } else {
        Node->States.include(vsAllChildrenHidden);
    }
}

void TBaseLazyTree::UpdateAllHiddenChildrenFlags()
{
    // Refreshes the flag of every node that GetFirstNoInit and GetNextNoInit reach.
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        UpdateHiddenChildrenFlag(node);
}

// Order: selection, children, unlink (with totals), then release. With ParentClearing, the
// structure report, cache stop, flag update and repaint are skipped, since the emptying parent
// does them once. The offsets are saved so that a full repaint happens only when the scroll
// position moved.
void TBaseLazyTree::RemoveNode(PLazyNode Node, bool Reindex, bool ParentClearing)
{
    if (!Node || Node == m_store->Root || IsReadOnly())
        return;
    LT_ASSERT(!TreeStates().contains(tsIterating), assertions::deleteWhileIterating);
    PLazyNode parent = Node->Parent;
    if (!ParentClearing)
        ReportStructureChange(parent, TChangeReason::crChildDeleted);
    const int oldX = OffsetX();
    const int oldY = OffsetY();
    if (Node->States.contains(vsSelected)) {
        SelectionUnlock unlock(*this);
        if (IsUpdating()) {
            removeFromSelectionSilently(Node);
        } else {
            // The selection change is reported at once, not after a delay.
            StateScope synch(*this, TLazyTreeState::tsSynchMode);
            RemoveFromSelection(Node);
        }
    }
    InvalidateToBottom(parent);
    if (TreeStates().contains(TLazyTreeState::tsHint)) {
        CancelTreeHint();
        ChangeTreeStates({}, TLazyTreeState::tsHint);
    }
    if (!ParentClearing)
        StopCacheValidation();
    DeleteChildren(Node, false);
    UnlinkNode(Node, false, Reindex, ParentClearing);
    ReleaseNode(Node);
    if (ParentClearing)
        return;
    UpdateHiddenChildrenFlag(parent);
    MarkCacheStale();
    if (!IsUpdating()) {
        ScheduleCacheValidation();
        UpdateScrollBars(true);
        if (oldX != OffsetX() || oldY != OffsetY())
            Invalidate();
    }
}

void TBaseLazyTree::DeleteChildren(PLazyNode Node, bool ResetHasChildren)
{
    if (!Node)
        return;
    // With no children or on a read-only tree, only the has-children flag may be reset.
    if (!Node->FirstChild || IsReadOnly()) {
        if (ResetHasChildren)
            Node->States.exclude(vsHasChildren);
        return;
    }
    LT_ASSERT(!TreeStates().contains(tsIterating), assertions::deleteWhileIterating);
    const int oldX = OffsetX();
    const int oldY = OffsetY();
    {
        RaisedUpdateCount raised(*this);
        StopCacheValidation();
        // Taken before any link is cut, and only when the rows were counted: for the root, or for
        // an expanded, fully visible node.
        if (Node == m_store->Root || (GetFullyVisible(Node) && Node->States.contains(vsExpanded)))
            m_store->VisibleCount -= ShownDescendantCount(Node);
        // Runs even if freeing throws. The root returns to one row of the default height and a
        // count of 1. Any other node returns to its own height (0 when filtered) and a count of 1,
        // unless the node itself is being deleted, in which case its own unlink settles the
        // ancestors.
        platform::Finally settle([this, Node, ResetHasChildren] {
            if (ResetHasChildren)
                Node->States.exclude(vsHasChildren);
            if (Node != m_store->Root)
                Node->States.exclude(vsExpanded);
            Node->ChildCount = 0;
            Node->FirstChild = nullptr;
            Node->LastChild = nullptr;
            if (Node == m_store->Root) {
                m_store->Root->TotalHeight = m_store->DefaultNodeHeight;
                m_store->Root->TotalCount = 1;
            } else if (!Node->States.contains(vsDeleting)) {
                PropagateTotalHeight(Node, GetEffectivelyFiltered(Node) ? 0 : Node->NodeHeight, false);
                PropagateTotalCount(Node, 1, false);
            }
        });
        freeDescendants(Node);
    }
    MarkCacheStale();
    if (!IsUpdating()) {
        PackSelection();
        ScheduleCacheValidation();
        UpdateScrollBars(true);
        if (oldX != OffsetX() || oldY != OffsetY())
            Invalidate();
        else
            InvalidateToBottom(Node);
        deliverPendingChange();
        EnsureNodeSelected();
    }
    ReportStructureChange(Node, TChangeReason::crChildDeleted);
}

// Frees every node below Node, the deepest first and the last child before
// its previous sibling, without recursion: a tree of any depth is freed on a
// small stack. Each node is released after its own children, as deleting it
// with its parent's children would: it is taken out of the selection,
// reports its emptied child list and is unlinked (UnlinkNode, which takes
// the focus and the range anchor from it and stops at its vsDeleting). A
// failing handler does not leave half a tree: the freeing goes on and the
// first failure is passed on at the end.
void TBaseLazyTree::freeDescendants(PLazyNode Node)
{
    std::exception_ptr failure;
    // Only the first exception is kept; later ones are dropped so the freeing goes on.
    auto guard = [&failure](auto &&work) {
        try {
            work();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    if (TreeStates().contains(TLazyTreeState::tsHint))
        guard([this] {
            CancelTreeHint();
            ChangeTreeStates({}, TLazyTreeState::tsHint);
        });
    PLazyNode node = Node->LastChild;
    while (node) {
        while (node->LastChild)
            node = node->LastChild;
        PLazyNode previous = node->PrevSibling;
        PLazyNode parent = node->Parent;
        node->States.include(vsDeleting);
        // The node is taken off the end of its sibling list, so its previous sibling becomes the
        // last one. For Node with children A (holding A1) and B, the order is B, A1, A.
        if (previous)
            previous->NextSibling = nullptr;
        parent->LastChild = previous;
        if (node->ChildCount > 0) {
            // Its children are gone: it ends as an emptied node does.
            node->States.exclude(vsExpanded);
            // UnlinkNode on a child marked vsDeleting returns before decrementing, so the parent's
            // ChildCount is reset here.
            node->ChildCount = 0;
            node->FirstChild = nullptr;
            guard([&] { ReportStructureChange(node, TChangeReason::crChildDeleted); });
        }
        if (node->States.contains(vsSelected))
            removeFromSelectionSilently(node);
        guard([&] { UnlinkNode(node, false, false, false); });
        guard([&] { ReleaseNode(node); });
        node = previous ? previous : (parent == Node ? nullptr : parent);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void TBaseLazyTree::Clear()
{
    // Runs when there are children and the tree is writable, or during destruction in any case.
    if (!((m_store->Root->FirstChild && !IsReadOnly()) || m_store->Destroying))
        return;
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    StopCacheValidation();
    CancelEditNode();
    if (TreeStates().containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending})) {
        ClearClipboardOfCutCopy();
        ChangeTreeStates({}, {TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending});
    }
    {
        SelectionUnlock unlock(*this);
        ClearSelection();
    }
    // Remembered nodes are forgotten before the records they point to are freed.
    forgetRememberedNodes();
    // Passing true also drops the root's has-children flag; the scroll offsets then return to 0,
    // 0.
    DeleteChildren(m_store->Root, true);
    storeOffsets(0, 0);
}

void TBaseLazyTree::DeleteSelectedNodes()
{
    if (SelectedCount() == 0 || IsReadOnly())
        return;
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    const TNodeArray nodes = GetSortedSelection(true);
    // A removal skips reindexing when nodes[i-1] shares its parent, because removing nodes[i-1]
    // later renumbers every sibling after it. For example, with siblings 1 and 3 selected, 3 is
    // removed without reindexing, and removing 1 renumbers the old 2 and 4 as 1 and 2.
    for (std::size_t i = nodes.size() - 1; i > 0; --i)
        RemoveNode(nodes[i], nodes[i]->Parent != nodes[i - 1]->Parent, false);
    RemoveNode(nodes[0], true, false);
}

} // namespace vtree
