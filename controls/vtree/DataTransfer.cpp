// Nodes leaving and entering a tree as data: the cut and copy marks, the
// node records the clipboard and drags carry, and reading them back in.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/ClipboardFormatList.h"
#include "controls/vtree/SubtreeCopy.h"
#include "controls/vtree/TreeDataTransfer.h"
#include "controls/vtree/TreeStream.h"
#include "platform/ScopeGuard.h"

#include <algorithm>
#include <limits>

namespace vtree {

using enum TLazyNodeState;
using enum TLTNodeAttachMode;

namespace {
// True while the tree holds either a cut or a copy mark; the two are never set together, since
// MarkCutCopySet sets one and clears the other.
bool cutOrCopyPending(TLazyTreeStates states)
{
    return states.containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending});
}
} // namespace

// Walks the nodes in tree order and collects those whose States hold State, stopping once Limit
// nodes are found; memory is reserved only for a finite Limit.
TNodeArray TBaseLazyTree::sortedNodesIn(TLazyNodeState State, bool Resolve, std::size_t Limit)
{
    TNodeArray result;
    if (Limit != std::numeric_limits<std::size_t>::max())
        result.reserve(Limit);
    PLazyNode node = GetFirstNoInit();
    while (node && result.size() < Limit) {
        if (node->States.contains(State)) {
            result.push_back(node);
            // With Resolve, a marked node's descendants are skipped, so only the topmost marked
            // nodes come back: a marked parent P with a marked child C gives [P] alone.
            if (Resolve) {
                // A node in the state stands for its subtree.
                node = nextAfterSubtree(node);
                continue;
            }
        }
        node = GetNextNoInit(node);
    }
    return result;
}

// Unlike GetSortedCutCopySet, every marked node counts, descendants of marked nodes included;
// without a pending cut or copy the walk is skipped and the result is 0.
unsigned TBaseLazyTree::CutCopyCount()
{
    if (!cutOrCopyPending(TreeStates()))
        return 0;
    unsigned count = 0;
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        if (node->States.contains(vsCutOrCopy))
            ++count;
    return count;
}

TNodeArray TBaseLazyTree::GetSortedCutCopySet(bool Resolve)
{
    if (!cutOrCopyPending(TreeStates()))
        return {};
    return sortedNodesIn(vsCutOrCopy, Resolve, std::numeric_limits<std::size_t>::max());
}

// Old marks are cleared from every node first, so the set holds only the current selection;
// disabled nodes are left unmarked.
void TBaseLazyTree::MarkCutCopySet(bool Cut)
{
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        node->States.exclude(vsCutOrCopy);
    for (PLazyNode node : GetSortedSelection(false))
        if (!node->States.contains(vsDisabled))
            node->States.include(vsCutOrCopy);
    // Cut and copy exclude each other: setting one pending state clears the other.
    if (Cut)
        ChangeTreeStates({TLazyTreeState::tsCutPending}, {TLazyTreeState::tsCopyPending});
    else
        ChangeTreeStates({TLazyTreeState::tsCopyPending}, {TLazyTreeState::tsCutPending});
    // Repaints the tree so the changed marks show.
    Invalidate();
}

void TBaseLazyTree::CancelCutOrCopy()
{
    if (!cutOrCopyPending(TreeStates()))
        return;
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        node->States.exclude(vsCutOrCopy);
    ChangeTreeStates({}, {TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending});
    Invalidate();
}

// Only a pending cut removes nodes; a copy keeps its marks until cancelled or marked again.
void TBaseLazyTree::FinishCutOrCopy()
{
    if (!TreeStates().contains(TLazyTreeState::tsCutPending))
        return;
    // The resolved set holds only the topmost marked nodes, so no node is deleted after its
    // ancestor has already taken it away.
    const TNodeArray marked = GetSortedCutCopySet(true);
    {
        BeginUpdate();
        platform::Finally end([this] { EndUpdate(); });
        for (PLazyNode node : marked)
            DeleteNode(node);
    }
    // The pending state is cleared only after the deletions and the closing EndUpdate.
    ChangeTreeStates({}, {TLazyTreeState::tsCutPending});
}

// All the nodes' subtrees are captured into one copy, and that copy is written as a single run of
// node records.
QByteArray TBaseLazyTree::RenderTreeRecords(const TNodeArray &Nodes)
{
    SubtreeCopy copy;
    for (PLazyNode node : Nodes)
        captureSubtree(node, copy);
    QByteArray records;
    writeNodeRecords(copy, records);
    return records;
}

bool TBaseLazyTree::ProcessOLEData(TBaseLazyTree *Source, const QMimeData *DataObject, PLazyNode TargetNode,
                                   TLTNodeAttachMode Mode, bool Optimized)
{
    const QString mimeType = treeDataMimeType();
    if (!DataObject || !DataObject->hasFormat(mimeType))
        return false;
    // A read-only tree inserts nothing but still returns true, because the data was in the tree's
    // format.
    if (IsReadOnly())
        return true;
    if (!TargetNode)
        TargetNode = RootNode();
    // At the root the attach mode is passed through attachModeAtRoot before anything is placed.
    if (TargetNode == RootNode())
        Mode = attachModeAtRoot(Mode);

    // With an optimized transfer and a known source, nodes are moved rather than copied from the
    // data; updates are opened on both trees, and the scope guards close them in reverse order.
    if (Optimized && Source) {
        // What the drag took when it started, whatever is selected now.
        TNodeArray nodes = Source->TreeStates().contains(TLazyTreeState::tsOLEDragging)
                               ? Source->DragSelection()
                               : Source->GetSortedCutCopySet(true);
        // Each lands right at the target: for these modes the last goes first.
        if (Mode == amInsertAfter || Mode == amAddChildFirst)
            std::reverse(nodes.begin(), nodes.end());
        BeginUpdate();
        platform::Finally end([this] { EndUpdate(); });
        if (Source != this)
            Source->BeginUpdate();
        platform::Finally endSource([this, Source] {
            if (Source != this)
                Source->EndUpdate();
        });
        // The target itself and any ancestor of the target are skipped, because neither can be
        // moved under or next to the target.
        for (PLazyNode node : nodes)
            if (node != TargetNode && !HasAsParent(TargetNode, node))
                Source->MoveTo(node, TargetNode, Mode, false);
        return true;
    }

    // Everything is read and checked before the tree changes. A format
    // offered and not handed out (no bytes, not even the count) is not read.
    const QByteArray block = DataObject->data(mimeType);
    if (block.isEmpty())
        return false;
    // The data is read in full into copy before any node is allocated, so a failure while reading
    // leaves the tree as it was.
    const QByteArray records = treeDataRecords(block);
    SubtreeCopy copy;
    readNodeRecords(records, 0, treeStreamVersion, -1, copy);

    const TChangeReason reason = Source == this ? TChangeReason::crNodeCopied : TChangeReason::crNodeAdded;
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    PLazyNode destination = TargetNode;
    TLTNodeAttachMode mode = Mode;
    // Each top record becomes a new node that is linked, given its subtree and then offered to
    // QueryNodeCopying; a refused node is deleted with its subtree.
    for (std::size_t top : copy.tops) {
        PLazyNode node = AllocateNode();
        LinkNode(node, destination, mode, *this);
        rebuildSubtree(node, copy, top);
        if (!QueryNodeCopying(node, TargetNode)) {
            DeleteNode(node);
            continue;
        }
        NotifyNodeCopied(node);
        ReportStructureChange(node, reason);
        // For amInsertAfter the next copy goes after the one just placed, so the copies keep their
        // order: A then B land as target, A, B.
        if (Mode == amInsertAfter) {
            destination = node;
        }
    }
    return true;
}

} // namespace vtree
