// The selection and the focus. Selected nodes carry vsSelected and sit in an
// array sorted by address for a fast membership test; during an update a
// removed entry is only marked (lowest address bit set, node records being
// aligned) and packed out when the update ends.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeHeader.h"
#include "controls/vtree/TreeSelection.h"
#include "platform/InterfaceThread.h"

#include <algorithm>
#include <cstdint>

namespace vtree {

using enum TLazyNodeState;
using enum TLTSelectionOption;

namespace {
// Node records are aligned, so the low bit of a real address is zero. Setting it gives an entry
// that no real node equals, and that entry still sorts just after its own node. For a node at 4096
// the entry becomes 4097, and any other record starts at 4098 or later. The array therefore stays
// sorted for lower_bound and merge.
PLazyNode marked(PLazyNode node) { return reinterpret_cast<PLazyNode>(reinterpret_cast<std::uintptr_t>(node) | 1u); }
bool isMarked(PLazyNode node) { return (reinterpret_cast<std::uintptr_t>(node) & 1u) != 0; }
// Compares the addresses as integers, which gives one total order over all nodes for sorting,
// searching and merging the selection.
bool byAddress(PLazyNode a, PLazyNode b)
{
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// False for an index that is not a valid column, as well as for a hidden column.
bool showsColumn(const TLTHeader &Header, TColumnIndex Column)
{
    const TLazyTreeColumns &columns = Header.Columns();
    return columns.IsValidColumn(Column) && columns[Column].Options().contains(TLTColumnOption::coVisible);
}

// Where a selection puts the focus when the focused column shows nothing: the
// main column when it shows and takes the focus, else the first column that
// does; InvalidColumn when none does.
TColumnIndex selectionFocusColumn(const TLTHeader &Header)
{
    const TColumnIndex main = Header.MainColumn();
    if (showsColumn(Header, main) && Header.AllowFocus(main))
        return main;
    return Header.Columns().GetFirstVisibleColumn(true);
}
} // namespace

// Binary search over the address-sorted array. Index receives the place where Node sits or would
// be inserted, even when the result is false. A marked entry never matches, so a node whose entry
// is marked counts as absent.
bool TBaseLazyTree::FindInSelection(PLazyNode Node, std::size_t &Index) const
{
    const auto it = std::lower_bound(m_select->Selection.begin(), m_select->Selection.end(), Node, byAddress);
    Index = static_cast<std::size_t>(it - m_select->Selection.begin());
    return it != m_select->Selection.end() && *it == Node;
}

void TCorePartDeleter::operator()(TTreeSelection *Part) const { delete Part; }

TCorePart<TTreeSelection> TBaseLazyTree::newSelection() { return TCorePart<TTreeSelection>(new TTreeSelection); }

// Counts live entries only. Marking lowers this count at once, while SelectionEntryCount keeps
// counting marked entries until PackSelection drops them.
unsigned TBaseLazyTree::SelectedCount() const { return m_select->SelectionCount; }

bool TBaseLazyTree::SelectionLocked() const { return m_select->Locked; }

void TBaseLazyTree::SetSelectionLocked(bool Value) { m_select->Locked = Value; }

// Unlocks the selection for the guard's lifetime and puts back the lock state it found. Guards
// nested inside one another therefore each restore what the outer one saw.
TBaseLazyTree::SelectionUnlock::SelectionUnlock(TBaseLazyTree &tree) : m_tree(tree), m_locked(tree.m_select->Locked)
{
    tree.m_select->Locked = false;
}

TBaseLazyTree::SelectionUnlock::~SelectionUnlock() { m_tree.m_select->Locked = m_locked; }

PLazyNode TBaseLazyTree::FocusedNode() const { return m_select->FocusedNode; }

TColumnIndex TBaseLazyTree::FocusedColumn() const { return m_select->FocusedColumn; }

void TBaseLazyTree::storeFocusedColumn(TColumnIndex Column) { m_select->FocusedColumn = Column; }

PLazyNode TBaseLazyTree::RangeAnchor() const { return m_select->RangeAnchor; }

void TBaseLazyTree::setRangeAnchor(PLazyNode Node) { m_select->RangeAnchor = Node; }

void TBaseLazyTree::setLastSelectionLevel(int Level) { m_select->LastSelectionLevel = Level; }

std::size_t TBaseLazyTree::SelectionEntryCount() const { return m_select->Selection.size(); }

PLazyNode TBaseLazyTree::NextNodeToSelect() const { return m_select->NextNodeToSelect; }

// The count is left alone, because it was already lowered when each entry was marked.
void TBaseLazyTree::PackSelection() { std::erase_if(m_select->Selection, isMarked); }

// Marks the entry in place instead of erasing it, so no entries shift and positions held by a walk
// over the array stay valid. vsSelected is cleared even when the node has no live entry, and no
// notification is sent.
void TBaseLazyTree::removeFromSelectionSilently(PLazyNode Node)
{
    std::size_t index;
    if (FindInSelection(Node, index)) {
        m_select->Selection[index] = marked(Node);
        --m_select->SelectionCount;
    }
    Node->States.exclude(vsSelected);
}

// Does nothing while the selection is locked or for a node that is not selected; otherwise it
// marks the node and notifies its removal.
void TBaseLazyTree::MarkForRemoval(PLazyNode Node)
{
    if (m_select->Locked || !Node->States.contains(vsSelected))
        return;
    removeFromSelectionSilently(Node);
    NotifyRemoveFromSelection(Node);
}

// Returns true when the node was selected and has been taken out with notification. An unselected
// node is only collected for a later bulk add, which may still refuse it, for example when it is
// disabled.
bool TBaseLazyTree::toggleInSelection(PLazyNode Node, TNodeArray &Collected)
{
    if (!Node->States.contains(vsSelected)) {
        Collected.push_back(Node);
        return false;
    }
    removeFromSelectionSilently(Node);
    NotifyRemoveFromSelection(Node);
    return true;
}

// Skips marked entries, whose nodes had vsSelected cleared when they were marked and whose values
// are not node addresses. Sends no notifications and leaves the range anchor as it is.
void TBaseLazyTree::clearSelectionSilently()
{
    if (m_select->Locked)
        return;
    for (PLazyNode node : m_select->Selection)
        if (!isMarked(node))
            node->States.exclude(vsSelected);
    m_select->Selection.clear();
    m_select->SelectionCount = 0;
}

// Returns whether any node was added. ForceInsert takes every node without checking its states or
// the level and sibling constraints.
bool TBaseLazyTree::AppendToSelection(const PLazyNode *Nodes, std::size_t Count, bool ForceInsert)
{
    if (Count == 0 || m_select->Locked)
        return false;
    TNodeArray accepted;
    accepted.reserve(Count);
    if (ForceInsert) {
        for (std::size_t i = 0; i < Count; ++i) {
            Nodes[i]->States.include(vsSelected);
            accepted.push_back(Nodes[i]);
            NotifyAddToSelection(Nodes[i]);
        }
    } else {
        const bool levelConstraint = toOption(toLevelSelectConstraint);
        const bool siblingConstraint = toOption(toSiblingSelectConstraint);
        // A negative level, as ResetRangeAnchor leaves it, is replaced by the level of the first
        // node given. The first batch thus fixes the level that later batches must match.
        if (levelConstraint && m_select->LastSelectionLevel < 0)
            m_select->LastSelectionLevel = static_cast<int>(GetNodeLevel(Nodes[0]));
        // With no anchor, the first node given becomes the anchor, so every accepted node must
        // share that node's parent.
        if (siblingConstraint && !m_select->RangeAnchor)
            m_select->RangeAnchor = Nodes[0];
        for (std::size_t i = 0; i < Count; ++i) {
            PLazyNode node = Nodes[i];
            // Already selected and disabled nodes are skipped, so a batch may add fewer nodes than
            // it was given.
            if (node->States.containsAny({vsSelected, vsDisabled}))
                continue;
            if (levelConstraint && static_cast<int>(GetNodeLevel(node)) != m_select->LastSelectionLevel)
                continue;
            if (siblingConstraint && node->Parent != m_select->RangeAnchor->Parent)
                continue;
            // Each node is notified as it is accepted, before the array is merged. A handler
            // therefore sees vsSelected set while FindInSelection does not yet find the node.
            node->States.include(vsSelected);
            accepted.push_back(node);
            NotifyAddToSelection(node);
        }
    }
    if (accepted.empty())
        return false;
    // Nodes made one after another usually arrive in address order already.
    if (!std::is_sorted(accepted.begin(), accepted.end(), byAddress))
        std::sort(accepted.begin(), accepted.end(), byAddress);
    const std::size_t before = m_select->Selection.size();
    const std::size_t added = accepted.size();
    // Into an empty selection, the sorted batch becomes the array as it is; otherwise the two
    // sorted runs merge in one pass. Marked entries keep their places in the order, so the merge
    // needs no PackSelection first.
    if (before == 0) {
        m_select->Selection = std::move(accepted);
    } else {
        TNodeArray merged;
        merged.reserve(before + added);
        std::merge(m_select->Selection.begin(), m_select->Selection.end(), accepted.begin(), accepted.end(),
                   std::back_inserter(merged), byAddress);
        m_select->Selection = std::move(merged);
    }
    // Adds only the accepted nodes to the count, so marked entries already in the array stay
    // outside it.
    m_select->SelectionCount += static_cast<unsigned>(added);
    LT_ASSERT(m_select->Selection.size() == before + added, assertions::selectionCountMismatch);
    return true;
}

// When this node is the only one selected after the add, it also takes the focus. Nothing is
// repainted or announced when the node was refused.
void TBaseLazyTree::AddToSelection(PLazyNode Node)
{
    LT_ASSERT(Node, assertions::nodeNilSelection);
    if (!AppendToSelection(&Node, 1, false))
        return;
    if (m_select->SelectionCount == 1)
        SetFocusedNode(Node);
    InvalidateNode(Node);
    AnnounceChange(Node);
}

void TBaseLazyTree::AddNodesToSelection(const PLazyNode *NewItems, std::size_t NewLength, bool ForceInsert)
{
    if (!AppendToSelection(NewItems, NewLength, ForceInsert))
        return;
    // Of several nodes given some may have been selected before: none of
    // them stands for the change.
    if (NewLength == 1) {
        InvalidateNode(NewItems[0]);
        AnnounceChange(NewItems[0]);
    } else {
        Invalidate();
        AnnounceChange(nullptr);
    }
}

// Unlike the silent removal, this erases the entry at once and shifts the entries after it. When
// the last node is gone, the anchor returns to the focused node. When one node or none is left,
// the next node to select is taken from the removed node's neighbours.
void TBaseLazyTree::RemoveFromSelection(PLazyNode Node)
{
    LT_ASSERT(Node, assertions::nodeNilSelection);
    LT_ASSERT_TEXT(platform::isInterfaceThread(), assertions::removeFromSelectionThread(ClassName()));
    if (!Node->States.contains(vsSelected) || m_select->Locked)
        return;
    Node->States.exclude(vsSelected);
    std::size_t index;
    if (FindInSelection(Node, index)) {
        m_select->Selection.erase(m_select->Selection.begin() + static_cast<std::ptrdiff_t>(index));
        --m_select->SelectionCount;
    }
    if (m_select->SelectionCount == 0)
        ResetRangeAnchor();
    if (m_select->SelectionCount <= 1)
        UpdateNextNodeToSelect(Node);
    NotifyRemoveFromSelection(Node);
    AnnounceChange(Node);
}

// Repaints the shown selection while the array still holds the nodes. It then swaps the array out
// and zeroes the count before any notification, so each handler sees an empty selection. Nodes are
// notified from the highest address down, and marked entries are skipped.
void TBaseLazyTree::ClearSelection()
{
    if (m_select->SelectionCount == 0 || IsDestroying() || m_select->Locked)
        return;
    InvalidateShownSelection();
    TNodeArray removed;
    removed.swap(m_select->Selection);
    m_select->SelectionCount = 0;
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        if (isMarked(*it))
            continue;
        (*it)->States.exclude(vsSelected);
        NotifyRemoveFromSelection(*it);
    }
    ResetRangeAnchor();
    AnnounceChange(nullptr);
}

// Does nothing for nil, the root, a node already in the asked state, or a locked selection.
void TBaseLazyTree::SetSelected(PLazyNode Node, bool Value)
{
    if (!Node || Node == RootNode() || Node->States.contains(vsSelected) == Value || m_select->Locked)
        return;
    if (Value) {
        // The first node selected anchors the range.
        if (m_select->SelectionCount == 0)
            m_select->RangeAnchor = Node;
        // Without multiselect, the old selection is cleared first and the new node takes the
        // focus.
        if (!toOption(toMultiSelect))
            ClearSelection();
        AddToSelection(Node);
        if (!toOption(toMultiSelect))
            SetFocusedNode(Node);
        const TLTHeader *header = Header();
        // If the focused column shows nothing, focus moves to the column selectionFocusColumn
        // picks; a negative result leaves the column unchanged.
        if (header && MainColumn() >= 0 && !showsColumn(*header, m_select->FocusedColumn)) {
            if (const TColumnIndex column = selectionFocusColumn(*header); column >= 0)
                m_select->FocusedColumn = column;
        }
        // Clearing resets the anchor to the focused node, which may be nil; in that case the
        // selected node anchors the range.
        if (!m_select->RangeAnchor)
            m_select->RangeAnchor = Node;
    } else {
        RemoveFromSelection(Node);
        if (m_select->SelectionCount == 0)
            ResetRangeAnchor();
    }
    // Only a fully visible node that no filter hides is repainted here.
    if (GetFullyVisible(Node) && !GetEffectivelyFiltered(Node))
        InvalidateNode(Node);
}

// Single-select trees are left alone. The walk uses the initializing iterators, only nodes not yet
// selected go to the bulk add, and the whole tree is repainted afterwards.
void TBaseLazyTree::SelectAll(bool VisibleOnly)
{
    if (!toOption(toMultiSelect))
        return;
    TNodeArray nodes;
    for (PLazyNode node = VisibleOnly ? GetFirstVisible() : GetFirst(); node;
         node = VisibleOnly ? GetNextVisible(node) : GetNext(node))
        if (!node->States.contains(vsSelected))
            nodes.push_back(node);
    AddNodesToSelection(nodes.data(), nodes.size());
    Invalidate();
}

// Walks without initializing nodes. Selected nodes are marked and notified as the walk meets them,
// and unselected ones are collected. The array is packed before the collected nodes are added.
void TBaseLazyTree::InvertSelection(bool VisibleOnly)
{
    if (!toOption(toMultiSelect) || m_select->Locked)
        return;
    TNodeArray added;
    bool removed = false;
    for (PLazyNode node = VisibleOnly ? GetFirstVisibleNoInit() : GetFirstNoInit(); node;
         node = VisibleOnly ? GetNextVisibleNoInit(node) : GetNextNoInit(node)) {
        if (toggleInSelection(node, added))
            removed = true;
    }
    PackSelection();
    // The bulk add announces what it added; a change for nil is left to
    // say that nodes only went.
    const unsigned before = m_select->SelectionCount;
    AddNodesToSelection(added.data(), added.size());
    Invalidate();
    // With three nodes selected and two not, the count goes from zero to two and the add announces
    // the change. With every node selected, nothing is added, the count stays at zero, and the nil
    // change reports the removals.
    if (removed && m_select->SelectionCount == before)
        AnnounceChange(nullptr);
    // With nothing left selected, no node stays queued as the next to select.
    if (m_select->SelectionCount == 0)
        m_select->NextNodeToSelect = nullptr;
}

TNodeArray TBaseLazyTree::GetSortedSelection(bool Resolve)
{
    return sortedNodesIn(vsSelected, Resolve, m_select->SelectionCount);
}

// A missing or not fully visible start falls back to the visible node before it, or else to the
// first visible node. The two ends are then put in tree order.
void TBaseLazyTree::SelectRange(PLazyNode StartNode, PLazyNode EndNode, bool AddOnly)
{
    LT_ASSERT(EndNode, assertions::endNodeNil);
    if (m_select->Locked)
        return;
    if (!StartNode || !GetFullyVisible(StartNode)) {
        PLazyNode previous = StartNode ? GetPreviousVisible(StartNode) : nullptr;
        StartNode = previous ? previous : GetFirstVisible();
    }
    if (!StartNode)
        return;
    if (CompareTreeOrder(EndNode, StartNode, true) < 0)
        std::swap(StartNode, EndNode);
    PLazyNode anchor = m_select->RangeAnchor;
    // Replacing the selection clears it without notifications for the nodes that lose it.
    if (!AddOnly)
        clearSelectionSilently();
    TNodeArray nodes;
    // Collects visible nodes from the start up to EndNode; if EndNode is never met, the walk runs
    // on to the last visible node.
    for (PLazyNode node = StartNode; node; node = GetNextVisible(node)) {
        nodes.push_back(node);
        if (node == EndNode)
            break;
    }
    AddNodesToSelection(nodes.data(), nodes.size());
    // The earlier anchor is kept only if it ended up selected.
    if (anchor && anchor->States.contains(vsSelected))
        m_select->RangeAnchor = anchor;
}

// A nil start becomes the root's first child. A start that is not fully visible becomes its
// previous visible node, or that first child when there is none.
void TBaseLazyTree::UnselectRange(PLazyNode StartNode, PLazyNode EndNode)
{
    LT_ASSERT(EndNode, assertions::endNodeNil);
    if (m_select->Locked)
        return;
    if (!StartNode) {
        StartNode = RootNode()->FirstChild;
    } else if (!GetFullyVisible(StartNode)) {
        PLazyNode previous = GetPreviousVisible(StartNode);
        StartNode = previous ? previous : RootNode()->FirstChild;
    }
    if (!StartNode)
        return;
    if (CompareTreeOrder(EndNode, StartNode, true) < 0)
        std::swap(StartNode, EndNode);
    // Each selected node in the range is marked, notified and announced on its own. At the end the
    // array is packed and its spare capacity released.
    for (PLazyNode node = StartNode; node; node = GetNextVisible(node)) {
        if (node->States.contains(vsSelected)) {
            removeFromSelectionSilently(node);
            NotifyRemoveFromSelection(node);
            AnnounceChange(node);
        }
        if (node == EndNode)
            break;
    }
    PackSelection();
    m_select->Selection.shrink_to_fit();
}

void TBaseLazyTree::ToggleRangeSelection(PLazyNode StartNode, PLazyNode EndNode)
{
    LT_ASSERT(EndNode, assertions::endNodeNil);
    if (m_select->Locked)
        return;
    // Here a start that is not fully visible becomes its previous visible node with no fallback. A
    // nil result then ends the method with nothing done, as equal ends do.
    if (!StartNode)
        StartNode = RootNode()->FirstChild;
    else if (!GetFullyVisible(StartNode))
        StartNode = GetPreviousVisible(StartNode);
    if (!StartNode || StartNode == EndNode)
        return;
    if (CompareTreeOrder(StartNode, EndNode, true) > 0)
        std::swap(StartNode, EndNode);
    PLazyNode anchor = m_select->RangeAnchor;
    TNodeArray added;
    bool removed = false;
    auto toggle = [&](PLazyNode node) {
        if (toggleInSelection(node, added))
            removed = true;
    };
    // The ends toggle only on the far side of the anchor, so that moving
    // back toward it gives up what the last move took.
    if (!anchor || CompareTreeOrder(StartNode, anchor, true) < 0)
        toggle(StartNode);
    // Nodes strictly between the two ends always toggle.
    for (PLazyNode node = GetNextVisible(StartNode); node && node != EndNode; node = GetNextVisible(node))
        toggle(node);
    if (!anchor || CompareTreeOrder(EndNode, anchor, true) > 0)
        toggle(EndNode);
    PackSelection();
    // The anchor is put back if a toggle took it, so it stays selected whatever the range does.
    // Added nodes are announced through the bulk add; a change for nil is announced only when
    // nodes were merely removed.
    if (anchor && !anchor->States.contains(vsSelected))
        added.push_back(anchor);
    if (!added.empty())
        AddNodesToSelection(added.data(), added.size());
    else if (removed)
        AnnounceChange(nullptr);
}

// Stops the search timer, empties the search buffer and forgets the last node the search found.
void TBaseLazyTree::StopIncrementalSearch()
{
    KillTreeTimer(SearchTimer);
    setSearchBuffer({});
    setLastSearchNode(nullptr);
    ChangeTreeStates({}, TLazyTreeState::tsIncrementalSearching);
}

// True both while a drawn selection is pending and while it is being drawn.
bool TBaseLazyTree::IsMouseSelecting() const
{
    return TreeStates().containsAny({TLazyTreeState::tsDrawSelPending, TLazyTreeState::tsDrawSelecting});
}

// The level of -1 lets the next constrained append take its level from its first node.
void TBaseLazyTree::ResetRangeAnchor()
{
    m_select->RangeAnchor = m_select->FocusedNode;
    m_select->LastSelectionLevel = -1;
}

// Acts only with toAlwaysSelectNode. Prefers the next sibling, then the previous sibling, then the
// parent unless that is the root. A top-level node without siblings leaves its own first child,
// which may be nil.
void TBaseLazyTree::UpdateNextNodeToSelect(PLazyNode Node)
{
    if (!toOption(toAlwaysSelectNode))
        return;
    if (Node->NextSibling)
        m_select->NextNodeToSelect = Node->NextSibling;
    else if (Node->PrevSibling)
        m_select->NextNodeToSelect = Node->PrevSibling;
    else if (Node->Parent != RootNode())
        m_select->NextNodeToSelect = Node->Parent;
    else
        m_select->NextNodeToSelect = Node->FirstChild;
}

// If nothing is selected, the queued next node is selected, or the first visible node when the
// control has focus. A tree with no focused node then focuses the first selected node or the first
// visible one, and the first selected node is scrolled into view.
void TBaseLazyTree::EnsureNodeSelected()
{
    if (!toOption(toAlwaysSelectNode) || IsEmpty())
        return;
    if (m_select->SelectionCount == 0) {
        if (m_select->NextNodeToSelect)
            SetSelected(m_select->NextNodeToSelect, true);
        else if (Focused())
            SetSelected(GetFirstVisible(), true);
    }
    if (!m_select->FocusedNode) {
        PLazyNode first = GetFirstSelected();
        SetFocusedNode(first ? first : GetFirstVisible());
    }
    if (PLazyNode first = GetFirstSelected())
        ScrollIntoView(first, false, false);
}

// The focus change is notified only when the focus really moved, since the query in FocusNode may
// refuse it.
void TBaseLazyTree::SetFocusedNode(PLazyNode Node)
{
    PLazyNode old = m_select->FocusedNode;
    FocusNode(Node, true);
    if (m_select->FocusedNode != old)
        NotifyFocusChanged(m_select->FocusedNode, m_select->FocusedColumn);
}

void TBaseLazyTree::FocusNode(PLazyNode Node, bool Ask)
{
    // An edit that will not end blocks any focus change, including the repaint and scroll below.
    if (TreeStates().contains(TLazyTreeState::tsEditing) && !EndEditNode())
        return;
    Node = nodeOrNil(Node);
    if (Node != m_select->FocusedNode
        && (!Ask
            || QueryFocusChanging(m_select->FocusedNode, Node, m_select->FocusedColumn, m_select->FocusedColumn))) {
        PLazyNode old = m_select->FocusedNode;
        // With auto-expand, moving to a sibling collapses the old node if it is expanded;
        // otherwise the old node is only repainted.
        if (old) {
            if (toOption(TLTAutoOption::toAutoExpand) && Node && Node->Parent == old->Parent
                && old->States.contains(vsExpanded))
                ToggleNode(old);
            else
                InvalidateNode(old);
        }
        m_select->FocusedNode = Node;
    }
    // These steps run for the focused node whether or not it changed. An invalid column falls back
    // to the main one, auto-expand opens the node, and the node is repainted and scrolled into
    // view.
    if (m_select->FocusedNode) {
        if (ColumnsUsed() && !IsValidColumn(m_select->FocusedColumn))
            m_select->FocusedColumn = MainColumn();
        if (toOption(TLTAutoOption::toAutoExpand) && !m_select->FocusedNode->States.contains(vsExpanded))
            ToggleNode(m_select->FocusedNode);
        InvalidateNode(m_select->FocusedNode);
        if (!IsUpdating() && !toOption(TLTAutoOption::toDisableAutoscrollOnFocus)) {
            const bool buttonDown =
                TreeStates().containsAny({TLazyTreeState::tsLeftButtonDown, TLazyTreeState::tsMiddleButtonDown,
                                          TLazyTreeState::tsRightButtonDown});
            // Centering is skipped while any mouse button is down.
            ScrollIntoView(m_select->FocusedNode, toOption(toCenterScrollIntoView) && !buttonDown,
                           !toOption(toFullRowSelect));
        }
    }
    // With nothing selected, the anchor follows the focus.
    if (m_select->SelectionCount == 0)
        ResetRangeAnchor();
}

// The query sees the same node as both old and new, so only the column changes. A refusal leaves
// everything as it was.
void TBaseLazyTree::SetFocusedColumn(TColumnIndex Value)
{
    if (Value == m_select->FocusedColumn)
        return;
    if (!QueryFocusChanging(m_select->FocusedNode, m_select->FocusedNode, m_select->FocusedColumn, Value))
        return;
    // Any edit is cancelled, and both the old and the new column are repainted before the change.
    CancelEditNode();
    InvalidateColumn(m_select->FocusedColumn);
    InvalidateColumn(Value);
    m_select->FocusedColumn = Value;
    // The node is repainted only when ScrollIntoView returns true, while the focus change is
    // notified in every case.
    if (m_select->FocusedNode && !toOption(TLTAutoOption::toDisableAutoscrollOnFocus)
        && ScrollIntoView(m_select->FocusedNode, toOption(toCenterScrollIntoView), true))
        InvalidateNode(m_select->FocusedNode);
    if (DropTargetNode())
        InvalidateNode(DropTargetNode());
    NotifyFocusChanged(m_select->FocusedNode, m_select->FocusedColumn);
}

} // namespace vtree
