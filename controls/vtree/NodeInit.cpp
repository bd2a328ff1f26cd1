// Lazy initialisation: a node is asked about (OnInitNode) when something
// first needs it, its children (OnInitChildren) when they are first needed.
// The recursive forms walk without recursion, so any depth is safe; only
// re-initialising goes down through the two overridable steps, level by
// level, so that a descendant's own steps run at every level: recursively as
// deep as the stack safely allows, and below that through a walk that still
// calls both steps for every node.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeNodeStore.h"
#include "platform/ScopeGuard.h"

namespace vtree {

using enum TLazyNodeState;
using enum TLazyNodeInitState;

namespace {
// Calls visit for every node below top in tree order; visit returns whether
// to go down into the node's children, which it may have just created.
template <class Visit>
void forEachDescendant(PLazyNode top, Visit visit)
{
    PLazyNode node = top->FirstChild;
    unsigned depth = 1;
    while (node) {
        if (visit(node, depth) && node->FirstChild) {
            node = node->FirstChild;
            ++depth;
            continue;
        }
        while (node != top && !node->NextSibling) {
            node = node->Parent;
            --depth;
        }
        if (node == top)
            return;
        node = node->NextSibling;
    }
}
} // namespace

void TBaseLazyTree::InitializeNode(PLazyNode Node)
{
    Node->States.include(vsInitializing);
    platform::Finally leave([Node] { Node->States.exclude(vsInitializing); });
    const bool again = Node->States.contains(vsInitialized);
    const bool wasFiltered = Node->States.contains(vsFiltered);
    TLazyNodeInitStates InitStates;
    if (again)
        InitStates.include(ivsReInit);
    // Set first: a handler that reads the node finds it initialised.
    Node->States.include(vsInitialized);
    RaiseInitNode(nodeOrNil(Node->Parent), Node, InitStates);

    if (InitStates.contains(ivsDisabled))
        Node->States.include(vsDisabled);
    if (InitStates.contains(ivsHasChildren))
        Node->States.include(vsHasChildren);
    if (InitStates.contains(ivsSelected))
        AddToSelection(Node);
    if (InitStates.contains(ivsMultiline))
        Node->States.include(vsMultiline);
    if (InitStates.contains(ivsFiltered)) {
        const bool counted = GetFullyVisible(Node) && !GetEffectivelyFiltered(Node);
        // A node that was filtered already has had its row taken off.
        const bool rowGoes = !toOption(TLTPaintOption::toShowFilteredNodes) && !wasFiltered;
        // The rows below move: the cache and every walk's marks go with them.
        if (rowGoes)
            StopCacheValidation();
        Node->States.include(vsFiltered);
        if (rowGoes) {
            PropagateTotalHeight(Node, -static_cast<std::int64_t>(Node->NodeHeight), true);
            if (counted)
                --m_store->VisibleCount;
            MarkCacheStale();
            if (!IsUpdating()) {
                ScheduleCacheValidation();
                UpdateScrollBars(true);
            }
        }
    }
    if (Node->States.contains(vsExpanded) != InitStates.contains(ivsExpanded)) {
        if (InitStates.contains(ivsExpanded))
            ToggleNode(Node);
        else if (Node->States.contains(vsHasChildren))
            InitializeChildren(Node);
    }
}

void TBaseLazyTree::InitializeChildren(PLazyNode Node)
{
    if (!Node || Node == m_store->Root || !Node->States.contains(vsHasChildren))
        return;
    std::uint32_t count = Node->ChildCount;
    if (!QueryInitChildren(Node, count))
        return;
    SetChildCount(Node, count);
    if (count == 0)
        Node->States.exclude(vsHasChildren);
}

void TBaseLazyTree::createChildrenOnDemand(PLazyNode Node)
{
    if (Node && Node != m_store->Root && Node->ChildCount == 0 && Node->States.contains(vsHasChildren))
        InitializeChildren(Node);
}

bool TBaseLazyTree::GetChildrenInitialized(PLazyNode Node) const
{
    return !(Node->States.contains(vsHasChildren) && Node->ChildCount == 0);
}

void TBaseLazyTree::InitRecursive(PLazyNode Node, unsigned Levels, bool pVisibleOnly)
{
    if (!Node)
        Node = m_store->Root;
    else
        initOnDemand(Node);
    if (Levels == 0 || (pVisibleOnly && !Node->States.contains(vsExpanded)))
        return;
    forEachDescendant(Node, [&](PLazyNode node, unsigned depth) {
        initOnDemand(node);
        return depth < Levels && (!pVisibleOnly || node->States.contains(vsExpanded));
    });
}

void TBaseLazyTree::ValidateNode(PLazyNode Node, bool Recursive)
{
    if (!Node)
        Node = m_store->Root;
    if (Node != m_store->Root)
        initOnDemand(Node);
    if (!Recursive)
        return;
    createChildrenOnDemand(Node);
    forEachDescendant(Node, [this](PLazyNode node, unsigned) {
        initOnDemand(node);
        createChildrenOnDemand(node);
        return true;
    });
}

void TBaseLazyTree::ValidateChildren(PLazyNode Node, bool Recursive)
{
    if (!Node)
        Node = m_store->Root;
    createChildrenOnDemand(Node);
    for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling)
        ValidateNode(child, Recursive);
}

namespace {
// Each level costs a ReinitNode and a ReinitChildren on the stack, and a
// descendant's own steps on top.
constexpr unsigned ReinitRecursionLimit = 1024;

void prepareReinit(PLazyNode Node) { Node->States.exclude({vsChecking, vsCutOrCopy, vsDeleting, vsHeightMeasured}); }
} // namespace

void TBaseLazyTree::ReinitNode(PLazyNode Node, bool Recursive)
{
    if (Node && Node != m_store->Root) {
        prepareReinit(Node);
        if (Node->States.contains(vsInitialized))
            InitializeNode(Node);
    }
    if (Recursive)
        ReinitChildren(Node, true);
}

void TBaseLazyTree::ReinitChildren(PLazyNode Node, bool Recursive)
{
    if (!Node)
        Node = m_store->Root;
    InitializeChildren(Node);
    if (Recursive && m_store->ReinitDepth >= ReinitRecursionLimit) {
        // So deep down the levels are walked, not recursed: the children are
        // re-initialised here and every node the walk reaches takes its own
        // step, not recursive, which re-initialises its children in turn.
        for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling)
            ReinitNode(child, false);
        forEachDescendant(Node, [this](PLazyNode node, unsigned) {
            ReinitChildren(node, false);
            return true;
        });
        return;
    }
    ++m_store->ReinitDepth;
    platform::Finally up([this] { --m_store->ReinitDepth; });
    for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling)
        ReinitNode(child, Recursive);
}

void TBaseLazyTree::ResetNode(PLazyNode Node)
{
    AbortEditor();
    if (!Node || Node == m_store->Root) {
        Clear();
        return;
    }
    NotifyResetNode(Node);
    DeleteChildren(Node, false);
    Node->States.exclude(
        {vsInitialized, vsChecking, vsCutOrCopy, vsDeleting, vsExpanded, vsHasChildren, vsHeightMeasured});
    InvalidateNode(Node);
}

} // namespace vtree
