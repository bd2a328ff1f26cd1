// The nodes the tree remembers, whichever concern keeps them: each is
// forgotten when its node goes, so none ever points at freed memory.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeBrackets.h"
#include "controls/vtree/TreePendingCheck.h"
#include "controls/vtree/TreeRememberedNodes.h"
#include "controls/vtree/TreeSelection.h"

namespace vtree {

// Defined here, where TTreeRememberedNodes is a complete type, so that delete runs its destructor;
// newRememberedNodes below hands the part to TCorePart, which frees it through this deleter.
void TCorePartDeleter::operator()(TTreeRememberedNodes *Part) const { delete Part; }

// Makes the part that holds the hot, drop-target, search, height-track and edit nodes and the drag
// selection.
TCorePart<TTreeRememberedNodes> TBaseLazyTree::newRememberedNodes()
{
    return TCorePart<TTreeRememberedNodes>(new TTreeRememberedNodes);
}

PLazyNode TBaseLazyTree::HotNode() const { return m_remembered->HotNode; }

void TBaseLazyTree::storeHotNode(PLazyNode Node) { m_remembered->HotNode = Node; }

const TNodeArray &TBaseLazyTree::DragSelection() const { return m_remembered->DragSelection; }

void TBaseLazyTree::setDragSelection(TNodeArray Nodes) { m_remembered->DragSelection = std::move(Nodes); }

PLazyNode TBaseLazyTree::DropTargetNode() const { return m_remembered->DropTargetNode; }

void TBaseLazyTree::SetDropTargetNode(PLazyNode Node) { m_remembered->DropTargetNode = Node; }

PLazyNode TBaseLazyTree::LastSearchNode() const { return m_remembered->LastSearchNode; }

void TBaseLazyTree::setLastSearchNode(PLazyNode Node) { m_remembered->LastSearchNode = Node; }

PLazyNode TBaseLazyTree::HeightTrackNode() const { return m_remembered->HeightTrackNode; }

void TBaseLazyTree::setHeightTrackNode(PLazyNode Node) { m_remembered->HeightTrackNode = Node; }

PLazyNode TBaseLazyTree::EditedNode() const { return m_remembered->EditNode; }

void TBaseLazyTree::setEditedNode(PLazyNode Node) { m_remembered->EditNode = Node; }

// Addresses of twelve single-node slots spread over the brackets, selection, check and remembered
// parts, so a caller can read or rewrite each one in a single loop. The drag selection and
// NextNodeToSelect are not among them.
std::array<PLazyNode *, 12> TBaseLazyTree::rememberedNodeSlots()
{
    return {&m_brackets->LastChangedNode,   &m_remembered->HotNode,
            &m_remembered->DropTargetNode,  &m_brackets->LastStructureChangeNode,
            &m_select->FocusedNode,         &m_check->CheckNode,
            &m_remembered->LastSearchNode,  &m_select->LastSelected,
            &m_remembered->HeightTrackNode, &m_select->RangeAnchor,
            &m_remembered->LastDragTarget,  &m_remembered->EditNode};
}

// Node must be non-nil, because it is dereferenced below whenever it is selected or is the next
// node to select. Each listed slot that holds Node is set to nil, and the other slots keep their
// nodes.
void TBaseLazyTree::forgetNode(PLazyNode Node)
{
    for (PLazyNode *remembered :
         {&m_brackets->LastChangedNode, &m_remembered->HotNode, &m_remembered->DropTargetNode,
          &m_brackets->LastStructureChangeNode, &m_select->FocusedNode, &m_check->CheckNode,
          &m_remembered->LastSearchNode, &m_select->LastSelected, &m_remembered->HeightTrackNode,
          &m_select->RangeAnchor, &m_remembered->LastDragTarget})
        if (*remembered == Node)
            *remembered = nullptr;
    // The next node to select is not emptied but moved to what nodeOrNil gives for the node's
    // parent, so a later pick still has somewhere to go.
    if (m_select->NextNodeToSelect == Node)
        m_select->NextNodeToSelect = nodeOrNil(Node->Parent);
    // Removes every copy of the node from the drag selection, however many it holds.
    std::erase(m_remembered->DragSelection, Node);
    // A selected node only has its entry marked and the count lowered, with no notification; the
    // marked entry stays in the array until PackSelection.
    if (Node->States.contains(TLazyNodeState::vsSelected))
        removeFromSelectionSilently(Node);
}

// Sets nine single-node slots to nil and empties the drag selection. The Selection array, its
// count and the nodes' vsSelected states are left as they are.
void TBaseLazyTree::forgetRememberedNodes()
{
    m_select->FocusedNode = nullptr;
    m_select->LastSelected = nullptr;
    m_remembered->HotNode = nullptr;
    m_remembered->DropTargetNode = nullptr;
    m_brackets->LastChangedNode = nullptr;
    m_select->RangeAnchor = nullptr;
    m_check->CheckNode = nullptr;
    m_remembered->LastDragTarget = nullptr;
    m_remembered->LastSearchNode = nullptr;
    m_remembered->DragSelection.clear();
}

} // namespace vtree
