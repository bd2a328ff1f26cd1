// Walks over the tree: first, next, previous and last in tree order or with
// children above their parent, restricted to visible, checked, selected ...
// nodes. The initialising forms ask the application about every node they
// return and create children they go into; the NoInit forms only read links.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/TreeNodeStore.h"

namespace vtree {

using enum TLazyNodeState;

PLazyNode TBaseLazyTree::nextAfterSubtree(PLazyNode Node) const
{
    // Climbs from Node until a node with a next sibling is found, and returns that sibling. In
    // A(B, C), D the node after C's subtree is D. The result is null when Node lies in the tree's
    // last branch, or is the root.
    for (PLazyNode node = Node; node != m_store->Root; node = node->Parent)
        if (node->NextSibling)
            return node->NextSibling;
    return nullptr;
}

PLazyNode TBaseLazyTree::firstNoInitFrom(PLazyNode Node, bool C) const
{
    PLazyNode node = Node;
    // With children above, a node's deepest first descendant comes first. Children are not made
    // here.
    if (childrenAbove(C))
        while (node && node->FirstChild)
            node = node->FirstChild;
    return node;
}

PLazyNode TBaseLazyTree::GetFirst(bool C)
{
    PLazyNode node = m_store->Root->FirstChild;
    initOnDemand(node);
    // With children above, the walk descends through first children whether or not they are
    // expanded, making and initialising each level.
    if (childrenAbove(C)) {
        while (node) {
            createChildrenOnDemand(node);
            if (!node->FirstChild)
                break;
            node = node->FirstChild;
            initOnDemand(node);
        }
    }
    return node;
}

PLazyNode TBaseLazyTree::GetFirstNoInit(bool C) const { return firstNoInitFrom(m_store->Root->FirstChild, C); }

PLazyNode TBaseLazyTree::GetNext(PLazyNode Node, bool C)
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    PLazyNode result;
    // With children above, a node is followed by the deepest first descendant of its next sibling,
    // whose children are made on the way. The last sibling is followed by its parent, and
    // nodeOrNil turns the root into null.
    if (childrenAbove(C)) {
        if (Node->NextSibling) {
            result = Node->NextSibling;
            for (;;) {
                createChildrenOnDemand(result);
                if (!result->FirstChild)
                    break;
                result = result->FirstChild;
            }
        } else {
            result = nodeOrNil(Node->Parent);
        }
    } else {
        // In tree order Node's children are made first, so its first child comes next. A leaf is
        // followed by the node after its subtree.
        createChildrenOnDemand(Node);
        result = Node->FirstChild ? Node->FirstChild : nextAfterSubtree(Node);
    }
    // Only the returned node is initialised. Nodes passed on the way down get their children made
    // but are not initialised.
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetNextNoInit(PLazyNode Node, bool C) const
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    // The same steps as GetNext, reading only existing links.
    if (childrenAbove(C))
        return Node->NextSibling ? firstNoInitFrom(Node->NextSibling, true) : nodeOrNil(Node->Parent);
    return Node->FirstChild ? Node->FirstChild : nextAfterSubtree(Node);
}

PLazyNode TBaseLazyTree::GetPrevious(PLazyNode Node, bool C)
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    PLazyNode result;
    // Going back with children above, a node's last child comes just before it. A node without
    // children is preceded by the previous sibling of itself, or of its nearest ancestor that has
    // one.
    if (childrenAbove(C)) {
        createChildrenOnDemand(Node);
        if (Node->LastChild) {
            result = Node->LastChild;
        } else {
            PLazyNode node = Node;
            while (node != m_store->Root && !node->PrevSibling)
                node = node->Parent;
            result = node == m_store->Root ? nullptr : node->PrevSibling;
        }
    } else if (Node->PrevSibling) {
        result = GetLast(Node->PrevSibling, false);
        if (!result)
            result = Node->PrevSibling;
    } else {
        result = nodeOrNil(Node->Parent);
    }
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousNoInit(PLazyNode Node, bool C) const
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    if (childrenAbove(C)) {
        if (Node->LastChild)
            return Node->LastChild;
        PLazyNode node = Node;
        while (node != m_store->Root && !node->PrevSibling)
            node = node->Parent;
        return node == m_store->Root ? nullptr : node->PrevSibling;
    }
    if (Node->PrevSibling) {
        PLazyNode last = GetLastNoInit(Node->PrevSibling, false);
        return last ? last : Node->PrevSibling;
    }
    return nodeOrNil(Node->Parent);
}

PLazyNode TBaseLazyTree::GetLast(PLazyNode Node, bool C)
{
    // GetLastChild with null works on the root. With children above, the subtree's last node is
    // Node's last child itself, since children come before parents. In tree order the walk goes on
    // through last children, each prepared and initialised.
    PLazyNode result = GetLastChild(Node);
    if (!childrenAbove(C))
        while (PLazyNode next = result ? GetLastChild(result) : nullptr)
            result = next;
    return result;
}

PLazyNode TBaseLazyTree::GetLastNoInit(PLazyNode Node, bool C) const
{
    PLazyNode result = (Node ? Node : m_store->Root)->LastChild;
    if (!childrenAbove(C))
        while (result && result->LastChild)
            result = result->LastChild;
    return result;
}

// A node whose children are about to be read: initialised, its children
// made; nil when it can have none. Nil stands for the root.
PLazyNode TBaseLazyTree::preparedParent(PLazyNode Node)
{
    if (!Node || Node == m_store->Root)
        return m_store->Root;
    initOnDemand(Node);
    createChildrenOnDemand(Node);
    // A node that reports no children after creation yields null, which GetFirstChild and
    // GetLastChild turn into a null result.
    return Node->States.contains(vsHasChildren) ? Node : nullptr;
}

PLazyNode TBaseLazyTree::GetFirstChild(PLazyNode Node)
{
    PLazyNode parent = preparedParent(Node);
    PLazyNode result = parent ? parent->FirstChild : nullptr;
    // Only the child found is initialised, not its siblings.
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstChildNoInit(PLazyNode Node) const { return (Node ? Node : m_store->Root)->FirstChild; }

PLazyNode TBaseLazyTree::GetLastChild(PLazyNode Node)
{
    PLazyNode parent = preparedParent(Node);
    PLazyNode result = parent ? parent->LastChild : nullptr;
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetLastChildNoInit(PLazyNode Node) const { return (Node ? Node : m_store->Root)->LastChild; }

PLazyNode TBaseLazyTree::GetNextSibling(PLazyNode Node)
{
    PLazyNode result = GetNextSiblingNoInit(Node);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetNextSiblingNoInit(PLazyNode Node) const
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    return Node->NextSibling;
}

PLazyNode TBaseLazyTree::GetPreviousSibling(PLazyNode Node)
{
    PLazyNode result = GetPreviousSiblingNoInit(Node);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousSiblingNoInit(PLazyNode Node) const
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    return Node->PrevSibling;
}

// ---- Visible walks ---------------------------------------------------------

PLazyNode TBaseLazyTree::GetFirstVisible(PLazyNode Node, bool C, bool IF)
{
    if (!Node)
        Node = m_store->Root;
    // Null stands for the root. A node without vsHasChildren has no rows below it.
    if (!Node->States.contains(vsHasChildren))
        return nullptr;
    createChildrenOnDemand(Node);
    PLazyNode result = GetFirstChild(Node);
    // With children above, the first visible child is found at each level, and an expanded one
    // with children is entered. When a level has no visible child, the walk ends on that level's
    // parent, which stands after its children; nodeOrNil turns the root into null.
    if (childrenAbove(C)) {
        PLazyNode parent = Node;
        while (result) {
            while (result && !result->States.contains(vsVisible))
                result = GetNextSibling(result);
            if (!result) {
                result = nodeOrNil(parent);
                break;
            }
            if (!result->States.contains(vsExpanded))
                break;
            createChildrenOnDemand(result);
            if (!result->FirstChild)
                break;
            parent = result;
            result = GetFirstChild(result);
        }
    } else {
        // In tree order a hidden node is passed with its whole subtree. The walk moves to the next
        // sibling of that node, or of its nearest ancestor that has one.
        while (result && !result->States.contains(vsVisible)) {
            PLazyNode node = result;
            while (node != m_store->Root && !node->NextSibling)
                node = node->Parent;
            result = node == m_store->Root ? nullptr : GetNextSibling(node);
        }
    }
    // Without IF, a filtered first row is replaced by the next row the tree shows.
    if (result && !IF && GetEffectivelyFiltered(result))
        result = GetNextVisible(result, C);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstVisibleNoInit(PLazyNode Node, bool C, bool IF)
{
    if (!Node)
        Node = m_store->Root;
    if (!Node->States.contains(vsHasChildren))
        return nullptr;
    PLazyNode result = Node->FirstChild;
    // This is the same walk as GetFirstVisible on existing links only. A collapsed node, or one
    // whose children are not made, stops the descent.
    if (childrenAbove(C)) {
        PLazyNode parent = Node;
        while (result) {
            while (result && !result->States.contains(vsVisible))
                result = result->NextSibling;
            if (!result) {
                result = nodeOrNil(parent);
                break;
            }
            if (!result->States.contains(vsExpanded) || !result->FirstChild)
                break;
            parent = result;
            result = result->FirstChild;
        }
    } else {
        while (result && !result->States.contains(vsVisible)) {
            PLazyNode node = result;
            while (node != m_store->Root && !node->NextSibling)
                node = node->Parent;
            result = node == m_store->Root ? nullptr : node->NextSibling;
        }
    }
    if (result && !IF && GetEffectivelyFiltered(result))
        result = GetNextVisibleNoInit(result, C);
    return result;
}

// One step between rows: where the walk stands, whether current's children
// may hold the next row, and the row it found.
struct TBaseLazyTree::VisibleWalk {
    // Row means candidate holds a found row not yet checked against filtering. Hidden means the
    // walk stepped onto a hidden node whose subtree must be passed, and End means no row is left.
    enum class Step : std::uint8_t { Row, Hidden, End };

    TBaseLazyTree &tree;
    bool forward;
    bool init;
    bool above;
    PLazyNode current;
    // Cleared while current's children must not be entered: after stepping onto a hidden node, or
    // when leaving a start that is not shown.
    bool descend = true;
    // Set by a step that finds a row. The main loop returns it, or for a filtered row clears it
    // and walks on from it.
    PLazyNode candidate = nullptr;

    void touch(PLazyNode node) const
    {
        // Only the initialising walks ask the application about the nodes they pass. The NoInit
        // walks read flags as they stand.
        if (init)
            tree.initOnDemand(node);
    }
    void createChildren(PLazyNode node) const
    {
        if (init)
            tree.createChildrenOnDemand(node);
    }
    // The walk stands on node; a hidden one is passed with its subtree.
    Step moveTo(PLazyNode node)
    {
        current = node;
        if (!node->States.contains(vsVisible)) {
            descend = false;
            return Step::Hidden;
        }
        candidate = node;
        return Step::Row;
    }
    Step toParent()
    {
        // The parent comes next going forward with children above, and going back in tree order.
        // Reaching the root ends the walk.
        PLazyNode parent = tree.nodeOrNil(current->Parent);
        if (!parent)
            return Step::End;
        touch(parent);
        candidate = parent;
        return Step::Row;
    }

    // From a node that is not shown, the walk goes on after (before) the
    // part of the tree that hides it.
    void leaveHiddenStart(PLazyNode Node)
    {
        // shown is the nearest fully visible ancestor, filtered or not, or the root. outer becomes
        // the ancestor of Node directly below it, or Node itself, and the walk goes on past
        // outer's subtree.
        PLazyNode shown = tree.GetVisibleParent(Node, true);
        PLazyNode outer = Node;
        while (outer->Parent != shown)
            outer = outer->Parent;
        descend = false;
        // Below a collapsed shown node nothing is shown: the walk goes on from
        // that node, which itself comes next with children above, or before
        // in tree order.
        if (shown != tree.m_store->Root && !shown->States.contains(vsExpanded)) {
            // Forward with children above, or backward in tree order, the collapsed node is itself
            // the next row; in the other two cases the walk continues past it. Going forward in
            // tree order from a child of a collapsed A, current becomes A and the next step takes
            // the node after A's subtree.
            if (forward == above)
                candidate = shown;
            else
                current = shown;
        } else {
            current = outer;
        }
    }

    Step step()
    {
        if (forward)
            return above ? forwardChildrenAbove() : forwardInOrder();
        return above ? backwardChildrenAbove() : backwardInOrder();
    }

    Step forwardInOrder()
    {
        PLazyNode next = nullptr;
        // Children are entered only when descend is set and current is expanded. They are made
        // before FirstChild is read.
        if (descend && current->States.contains(vsExpanded)) {
            createChildren(current);
            next = current->FirstChild;
        }
        if (!next) {
            PLazyNode node = tree.nextAfterSubtree(current);
            if (!node)
                return Step::End;
            next = node;
        }
        touch(next);
        // A hidden next node returns Hidden with descend cleared, so the next step skips its
        // subtree.
        return moveTo(next);
    }

    // The next sibling's deepest first row comes before the sibling itself.
    Step forwardChildrenAbove()
    {
        if (!current->NextSibling)
            return toParent();
        PLazyNode next = current->NextSibling;
        touch(next);
        // The descent stops at a hidden or collapsed node, which is returned itself.
        while (next->States.contains(vsVisible) && next->States.contains(vsExpanded)) {
            createChildren(next);
            PLazyNode child = next->FirstChild;
            if (!child)
                break;
            touch(child);
            next = child;
        }
        return moveTo(next);
    }

    Step backwardInOrder()
    {
        PLazyNode previous = current->PrevSibling;
        // Hidden previous siblings are passed whole. Without a visible one, the parent is the
        // previous row.
        while (previous) {
            touch(previous);
            if (previous->States.contains(vsVisible))
                break;
            previous = previous->PrevSibling;
        }
        if (!previous)
            return toParent();
        // The last row of that sibling's subtree.
        PLazyNode last = previous;
        // From the visible sibling, the descent follows the last visible child of each expanded
        // node.
        while (last->States.contains(vsExpanded)) {
            PLazyNode child = last->LastChild;
            while (child && !child->States.contains(vsVisible))
                child = child->PrevSibling;
            if (!child)
                break;
            last = child;
        }
        // Once the row is known, the nodes on the chain are initialised from the row up to, but
        // not including, the sibling, which was already touched.
        if (init)
            for (PLazyNode node = last; node != previous; node = node->Parent)
                tree.initOnDemand(node);
        candidate = last;
        return Step::Row;
    }

    Step backwardChildrenAbove()
    {
        // Going back with children above, an expanded node's last child comes just before it. A
        // hidden one is stepped onto, then left through its previous sibling without entering it.
        if (descend && current->States.contains(vsExpanded) && current->LastChild) {
            touch(current->LastChild);
            return moveTo(current->LastChild);
        }
        if (current->PrevSibling) {
            touch(current->PrevSibling);
            return moveTo(current->PrevSibling);
        }
        // The nearest shown sibling before an ancestor.
        for (PLazyNode ancestor = current->Parent; ancestor != tree.m_store->Root; ancestor = ancestor->Parent)
            for (PLazyNode sibling = ancestor->PrevSibling; sibling; sibling = sibling->PrevSibling) {
                touch(sibling);
                if (sibling->States.contains(vsVisible)) {
                    candidate = sibling;
                    return Step::Row;
                }
            }
        return Step::End;
    }
};

// The next (or previous) row the tree shows after Node, in tree order or
// with children above their parents. A row is a node with vsVisible on a
// visible path; an effectively filtered one only counts with IF. The walk
// starts from any node: from one that is not shown itself it goes on after
// (before) the part of the tree that hides it, never back into it.
PLazyNode TBaseLazyTree::visibleWalk(PLazyNode Node, bool C, bool forward, bool init, bool IF)
{
    using Step = VisibleWalk::Step;
    // The walk starts on Node with descend set and no candidate.
    VisibleWalk walk{*this, forward, init, childrenAbove(C), Node};
    // A start that is not on screen is first moved out of the part of the tree that hides it.
    if (!GetFullyVisible(Node))
        walk.leaveHiddenStart(Node);
    for (;;) {
        if (!walk.candidate) {
            const Step step = walk.step();
            if (step == Step::End)
                return nullptr;
            // A hidden node yields no row, so the loop steps again from it.
            if (step == Step::Hidden)
                continue;
        }
        if (IF || !GetEffectivelyFiltered(walk.candidate))
            return walk.candidate;
        // A filtered row is passed over; its children still show.
        walk.current = walk.candidate;
        walk.candidate = nullptr;
        walk.descend = true;
    }
}

// Where a row walk starts: any node but the root.
PLazyNode TBaseLazyTree::visibleStep(PLazyNode Node, bool C, bool forward, bool init)
{
    if (!Node)
        return nullptr;
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    return visibleWalk(Node, C, forward, init);
}

PLazyNode TBaseLazyTree::GetNextVisible(PLazyNode Node, bool C) { return visibleStep(Node, C, true, true); }

PLazyNode TBaseLazyTree::GetNextVisibleNoInit(PLazyNode Node, bool C) { return visibleStep(Node, C, true, false); }

PLazyNode TBaseLazyTree::GetPreviousVisible(PLazyNode Node, bool C) { return visibleStep(Node, C, false, true); }

PLazyNode TBaseLazyTree::GetPreviousVisibleNoInit(PLazyNode Node, bool C) { return visibleStep(Node, C, false, false); }

// The last row of Node's subtree, Node itself excluded: found from the end
// of the subtree, skipping hidden and collapsed parts whole.
PLazyNode TBaseLazyTree::lastVisibleIn(PLazyNode Node, bool C, bool IF)
{
    // Null means the root, whose rows are the whole tree. A node not on screen has no rows.
    if (!Node)
        Node = m_store->Root;
    else if (!GetFullyVisible(Node))
        return nullptr;
    // Without IF a filtered row is not acceptable, and the search goes on before it.
    auto acceptable = [this, IF](PLazyNode node) { return IF || !GetEffectivelyFiltered(node); };
    auto lastVisibleChild = [](PLazyNode node) {
        PLazyNode child = node->LastChild;
        while (child && !child->States.contains(vsVisible))
            child = child->PrevSibling;
        return child;
    };
    // A collapsed node shows nothing below it.
    if (!Node->States.contains(vsExpanded))
        return nullptr;
    if (!childrenAbove(C)) {
        // The deepest last row, then back in tree order to an acceptable one.
        PLazyNode node = Node;
        // In tree order the last row is reached by following the last visible child of each
        // expanded node.
        while (node->States.contains(vsExpanded)) {
            PLazyNode child = lastVisibleChild(node);
            if (!child)
                break;
            node = child;
        }
        // An unacceptable row is replaced by the row before it: the deepest last row of the
        // nearest visible earlier sibling, or the parent when there is none. Reaching Node means
        // no acceptable row, so the result is null.
        while (node != Node && !acceptable(node)) {
            PLazyNode previous = node->PrevSibling;
            while (previous && !previous->States.contains(vsVisible))
                previous = previous->PrevSibling;
            if (previous) {
                while (previous->States.contains(vsExpanded)) {
                    PLazyNode child = lastVisibleChild(previous);
                    if (!child)
                        break;
                    previous = child;
                }
                node = previous;
            } else {
                node = node->Parent;
            }
        }
        return node == Node ? nullptr : node;
    }
    // With children above, the subtree ends with Node's last child; going
    // back, a node's children come before it.
    PLazyNode node = Node->LastChild;
    bool descend = true;
    while (node) {
        if (node->States.contains(vsVisible)) {
            if (descend && acceptable(node))
                return node;
            if (descend && node->States.contains(vsExpanded) && node->LastChild) {
                node = node->LastChild;
                continue;
            }
        }
        descend = true;
        while (node != Node && !node->PrevSibling)
            node = node->Parent;
        if (node == Node)
            return nullptr;
        node = node->PrevSibling;
    }
    return nullptr;
}

PLazyNode TBaseLazyTree::GetLastVisibleNoInit(PLazyNode Node, bool C, bool IF) { return lastVisibleIn(Node, C, IF); }

PLazyNode TBaseLazyTree::GetLastVisible(PLazyNode Node, bool C, bool IF)
{
    // The search reads links only. Afterwards the row and its ancestors below Node, or below the
    // root, are initialised.
    PLazyNode result = lastVisibleIn(Node, C, IF);
    PLazyNode top = Node ? Node : m_store->Root;
    for (PLazyNode node = result; node && node != top && node != m_store->Root; node = node->Parent)
        initOnDemand(node);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstVisibleChild(PLazyNode Node, bool IF)
{
    PLazyNode result = GetFirstChild(Node);
    // A first child that is hidden, or filtered without IF, is replaced by the next sibling that
    // shows. Siblings are initialised as they are passed.
    if (result && (!result->States.contains(vsVisible) || (!IF && GetEffectivelyFiltered(result))))
        result = GetNextVisibleSibling(result, IF);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstVisibleChildNoInit(PLazyNode Node, bool IF) const
{
    PLazyNode result = GetFirstChildNoInit(Node);
    if (result && (!result->States.contains(vsVisible) || (!IF && GetEffectivelyFiltered(result))))
        result = GetNextVisibleSiblingNoInit(result, IF);
    return result;
}

PLazyNode TBaseLazyTree::GetLastVisibleChild(PLazyNode Node, bool IF)
{
    // Unlike the first-child form, a node that is off screen or collapsed has no last visible
    // child. Null and the root always qualify.
    if (Node && Node != m_store->Root && !(GetFullyVisible(Node) && Node->States.contains(vsExpanded)))
        return nullptr;
    PLazyNode result = GetLastChild(Node);
    if (result && (!result->States.contains(vsVisible) || (!IF && GetEffectivelyFiltered(result))))
        result = GetPreviousVisibleSibling(result, IF);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetLastVisibleChildNoInit(PLazyNode Node, bool IF) const
{
    if (Node && Node != m_store->Root && !(GetFullyVisible(Node) && Node->States.contains(vsExpanded)))
        return nullptr;
    PLazyNode result = GetLastChildNoInit(Node);
    if (result && (!result->States.contains(vsVisible) || (!IF && GetEffectivelyFiltered(result))))
        result = GetPreviousVisibleSiblingNoInit(result, IF);
    return result;
}

namespace {
// The nearest sibling after (before) Node that shows; touch sees every
// sibling passed.
template <class Tree, class Touch>
PLazyNode shownSibling(const Tree &tree, PLazyNode Node, bool IF, bool forward, Touch touch)
{
    LT_ASSERT(Node && Node != tree.RootNode(), assertions::invalidParameter);
    PLazyNode result = Node;
    // Node itself is never returned, since the loop moves before it tests.
    do {
        result = forward ? result->NextSibling : result->PrevSibling;
        touch(result);
    } while (result && (!result->States.contains(vsVisible) || (!IF && tree.GetEffectivelyFiltered(result))));
    return result;
}
} // namespace

PLazyNode TBaseLazyTree::GetNextVisibleSibling(PLazyNode Node, bool IF)
{
    return shownSibling(*this, Node, IF, true, [this](PLazyNode node) { initOnDemand(node); });
}

PLazyNode TBaseLazyTree::GetNextVisibleSiblingNoInit(PLazyNode Node, bool IF) const
{
    return shownSibling(*this, Node, IF, true, [](PLazyNode) {});
}

PLazyNode TBaseLazyTree::GetPreviousVisibleSibling(PLazyNode Node, bool IF)
{
    return shownSibling(*this, Node, IF, false, [this](PLazyNode node) { initOnDemand(node); });
}

PLazyNode TBaseLazyTree::GetPreviousVisibleSiblingNoInit(PLazyNode Node, bool IF) const
{
    return shownSibling(*this, Node, IF, false, [](PLazyNode) {});
}

bool TBaseLazyTree::AnyLaterSiblingShown(PLazyNode Node) const
{
    // A sibling counts only through its own flags: it must be visible and not effectively
    // filtered. Its subtree is not looked into.
    for (PLazyNode sibling = Node->NextSibling; sibling; sibling = sibling->NextSibling)
        if (GetEffectivelyVisible(sibling))
            return true;
    return false;
}

bool TBaseLazyTree::AnyEarlierSiblingShown(PLazyNode Node) const
{
    for (PLazyNode sibling = Node->PrevSibling; sibling; sibling = sibling->PrevSibling)
        if (GetEffectivelyVisible(sibling))
            return true;
    return false;
}

bool TBaseLazyTree::IsFirstShownChild(PLazyNode Parent, PLazyNode Node) const
{
    // When no child shows, the result is true only for a null Node.
    PLazyNode child = Parent->FirstChild;
    while (child && !GetEffectivelyVisible(child))
        child = child->NextSibling;
    return child == Node;
}

bool TBaseLazyTree::IsLastShownChild(PLazyNode Parent, PLazyNode Node) const
{
    PLazyNode child = Parent->LastChild;
    while (child && !GetEffectivelyVisible(child))
        child = child->PrevSibling;
    return child == Node;
}

// ---- Walks over nodes with a property ----------------------------------------

namespace {
template <class Tree, class Match>
PLazyNode nextMatching(const Tree &tree, PLazyNode Node, bool C, Match match)
{
    // Null or the root starts at the tree's first node; otherwise the search begins after Node.
    // The walk reads links only, so it never reaches children that have not been made, and the
    // predicate sees flags as they stand.
    PLazyNode node = (!Node || Node == tree.RootNode()) ? tree.GetFirstNoInit(C) : tree.GetNextNoInit(Node, C);
    while (node && !match(node))
        node = tree.GetNextNoInit(node, C);
    return node;
}

template <class Tree, class Match>
PLazyNode previousMatching(const Tree &tree, PLazyNode Node, bool C, Match match)
{
    // Null or the root starts at the last node of the whole tree in the chosen order.
    PLazyNode node =
        (!Node || Node == tree.RootNode()) ? tree.GetLastNoInit(nullptr, C) : tree.GetPreviousNoInit(Node, C);
    while (node && !match(node))
        node = tree.GetPreviousNoInit(node, C);
    return node;
}
} // namespace

PLazyNode TBaseLazyTree::GetFirstChecked(TCheckState State, bool C) { return GetNextChecked(nullptr, State, C); }

PLazyNode TBaseLazyTree::GetNextChecked(PLazyNode Node, TCheckState State, bool C)
{
    // Only the node found is initialised.
    PLazyNode result = nextMatching(*this, Node, C, [State](PLazyNode node) { return node->CheckState == State; });
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousChecked(PLazyNode Node, TCheckState State, bool C)
{
    PLazyNode result = previousMatching(*this, Node, C, [State](PLazyNode node) { return node->CheckState == State; });
    initOnDemand(result);
    return result;
}

namespace {
bool isSelected(PLazyNode node) { return node->States.contains(vsSelected); }
bool isCutOrCopy(PLazyNode node) { return node->States.contains(vsCutOrCopy); }
bool isInitialized(PLazyNode node) { return node->States.contains(vsInitialized); }
} // namespace

PLazyNode TBaseLazyTree::GetFirstSelected(bool C) { return GetNextSelected(nullptr, C); }

PLazyNode TBaseLazyTree::GetNextSelected(PLazyNode Node, bool C)
{
    // A zero selection count ends the search before any walk.
    if (SelectedCount() == 0)
        return nullptr;
    PLazyNode result = nextMatching(*this, Node, C, isSelected);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousSelected(PLazyNode Node, bool C)
{
    if (SelectedCount() == 0)
        return nullptr;
    PLazyNode result = previousMatching(*this, Node, C, isSelected);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstCutCopy(bool C) { return GetNextCutCopy(nullptr, C); }

PLazyNode TBaseLazyTree::GetNextCutCopy(PLazyNode Node, bool C)
{
    // Cut or copy marks are searched only while a cut or copy is pending.
    if (!TreeStates().containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending}))
        return nullptr;
    PLazyNode result = nextMatching(*this, Node, C, isCutOrCopy);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousCutCopy(PLazyNode Node, bool C)
{
    if (!TreeStates().containsAny({TLazyTreeState::tsCutPending, TLazyTreeState::tsCopyPending}))
        return nullptr;
    PLazyNode result = previousMatching(*this, Node, C, isCutOrCopy);
    initOnDemand(result);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstInitialized(bool C) const { return GetNextInitialized(nullptr, C); }

PLazyNode TBaseLazyTree::GetNextInitialized(PLazyNode Node, bool C) const
{
    // No initialisation happens here, because the search tests vsInitialized itself.
    return nextMatching(*this, Node, C, isInitialized);
}

PLazyNode TBaseLazyTree::GetPreviousInitialized(PLazyNode Node, bool C) const
{
    return previousMatching(*this, Node, C, isInitialized);
}

PLazyNode TBaseLazyTree::GetLastInitialized(PLazyNode Node, bool C) const
{
    PLazyNode result = GetLastNoInit(Node, C);
    // The backward search starts from the last node under Node but is not bounded by Node's
    // subtree.
    if (result && !isInitialized(result))
        result = GetPreviousInitialized(result, C);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstLeaf() { return GetNextLeaf(nullptr); }

PLazyNode TBaseLazyTree::GetNextLeaf(PLazyNode Node)
{
    PLazyNode result = (!Node || Node == m_store->Root) ? GetFirstChild(nullptr) : GetNext(Node, false);
    // GetNext with initialisation makes the children of every node it passes, expanded or not. A
    // leaf is a node that reports no children after that.
    while (result && result->States.contains(vsHasChildren))
        result = GetNext(result, false);
    return result;
}

PLazyNode TBaseLazyTree::GetPreviousLeaf(PLazyNode Node)
{
    // From the end of the tree, not from the last top-level node: the leaves
    // below that node come after it.
    PLazyNode result = (!Node || Node == m_store->Root) ? GetLast(nullptr, false) : GetPrevious(Node, false);
    while (result && result->States.contains(vsHasChildren))
        result = GetPrevious(result, false);
    return result;
}

PLazyNode TBaseLazyTree::GetFirstLevel(unsigned NodeLevel)
{
    // Walks every existing node with children above, reading links only and comparing levels. Only
    // the node found is initialised.
    PLazyNode result = GetFirstNoInit(true);
    while (result && GetNodeLevel(result) != NodeLevel)
        result = GetNextNoInit(result, true);
    initOnDemand(result);
    return result;
}

// The next (previous) node on the level in tree order, never going below the
// level; a node below the level starts from its ancestor on the level.
PLazyNode TBaseLazyTree::levelWalk(PLazyNode Node, unsigned NodeLevel, bool forward)
{
    if (!Node || Node == m_store->Root)
        return nullptr;
    // The levels become signed so that depth, counted from Node's own level, can follow the walk
    // as it climbs and descends.
    const int level = static_cast<int>(NodeLevel);
    int depth = static_cast<int>(GetNodeLevel(Node));
    PLazyNode node = Node;
    // A node below the level first climbs to its ancestor on the level.
    while (depth > level) {
        node = node->Parent;
        --depth;
    }
    if (forward) {
        // Starting on the level, Node's children lie below it and are not entered. Starting above
        // the level, its children come first.
        bool descend = depth < level;
        for (;;) {
            PLazyNode next = nullptr;
            // Only nodes above the level are entered, and their children are made first. Looking
            // for level 2 from a childless node on level 1, the walk takes that node's next
            // sibling on level 1, then the sibling's first child on level 2.
            if (descend && depth < level) {
                createChildrenOnDemand(node);
                if ((next = node->FirstChild))
                    ++depth;
            }
            if (!next) {
                // Climbing keeps depth in step. Reaching the root means no node on the level
                // follows.
                while (node != m_store->Root && !node->NextSibling) {
                    node = node->Parent;
                    --depth;
                }
                if (node == m_store->Root)
                    return nullptr;
                next = node->NextSibling;
            }
            node = next;
            initOnDemand(node);
            // Each node stepped onto is initialised. Nodes above the level are only passed
            // through.
            if (depth == level)
                return node;
            descend = true;
        }
    }
    // Node itself is never examined; the walk first looks at its previous sibling or climbs.
    bool examine = false;
    for (;;) {
        if (examine) {
            initOnDemand(node);
            if (depth == level)
                return node;
            // A node above the level is entered from its last child, made and initialised by
            // GetLastChild, because going back the end of a subtree comes first.
            if (PLazyNode child = GetLastChild(node)) {
                node = child;
                ++depth;
                continue;
            }
        }
        if (node->PrevSibling) {
            node = node->PrevSibling;
            examine = true;
            continue;
        }
        // A parent lies above the level, so it is climbed past without being examined, and its
        // children are not entered again.
        node = node->Parent;
        --depth;
        if (node == m_store->Root)
            return nullptr;
        examine = false;
    }
}

PLazyNode TBaseLazyTree::GetNextLevel(PLazyNode Node, unsigned NodeLevel) { return levelWalk(Node, NodeLevel, true); }

PLazyNode TBaseLazyTree::GetPreviousLevel(PLazyNode Node, unsigned NodeLevel)
{
    return levelWalk(Node, NodeLevel, false);
}

// ---- Iteration and positions -------------------------------------------------

PLazyNode TBaseLazyTree::IterateSubtree(PLazyNode Node, const TLTGetNodeProc &Callback, void *Data,
                                        TLazyNodeStates Filter, bool DoInit, bool ChildNodesOnly)
{
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    StateScope iterating(*this, TLazyTreeState::tsIterating);

    PLazyNode stop = nullptr;
    PLazyNode node;
    if (Node) {
        if (DoInit)
            initOnDemand(Node);
        // The walk stops at the first node after Node's subtree. With a null Node it covers the
        // whole tree.
        stop = nextAfterSubtree(Node);
        node = Node;
        // With ChildNodesOnly, Node itself is skipped and the walk starts at its first child, made
        // first when DoInit is set. A Node without children gives no calls.
        if (ChildNodesOnly) {
            if (DoInit)
                createChildrenOnDemand(Node);
            node = Node->FirstChild;
        }
    } else {
        node = GetFirstNoInit(false);
    }
    if (DoInit)
        initOnDemand(node);
    while (node && node != stop) {
        // An empty filter passes every node; otherwise a node must carry all the flags in it.
        if (Filter.empty() || node->States.containsAll(Filter)) {
            bool Abort = false;
            Callback(this, node, Data, Abort);
            // Setting Abort ends the walk and returns that node. A complete walk returns null.
            if (Abort)
                return node;
        }
        // The walk follows tree order, not visibility. With DoInit each node is initialised and
        // its children made, so nodes not yet created are reached; without it only existing nodes
        // are visited.
        node = DoInit ? GetNext(node, false) : GetNextNoInit(node, false);
    }
    return nullptr;
}

unsigned TBaseLazyTree::AbsoluteIndex(PLazyNode Node)
{
    unsigned result = 0;
    if (!Node || Node == m_store->Root)
        return 0;
    PLazyNode node = Node;
    // Counts the nodes before Node in tree order: each earlier sibling adds its TotalCount, and
    // each ancestor below the root adds one. With top-level A holding A1 and A2, then B, A2 gets 1
    // for A1 plus 1 for A, so 2, and B gets A's TotalCount of 3. Null and the root give 0, as the
    // first node does.
    while (node != m_store->Root) {
        initOnDemand(node);
        if (node->PrevSibling) {
            node = node->PrevSibling;
            result += node->TotalCount;
        } else {
            node = node->Parent;
            if (node != m_store->Root)
                ++result;
        }
    }
    return result;
}

PLazyNode TBaseLazyTree::GetVisibleParent(PLazyNode Node, bool IF) const
{
    LT_ASSERT(Node, assertions::nodeNil);
    LT_ASSERT(Node != m_store->Root, assertions::nodeIsRoot);
    // Climbs to the nearest ancestor that is fully visible and, without IF, not effectively
    // filtered. The root is returned when there is none.
    PLazyNode result = Node->Parent;
    while (result != m_store->Root && (!GetFullyVisible(result) || (!IF && GetEffectivelyFiltered(result))))
        result = result->Parent;
    return result;
}

bool TBaseLazyTree::HasAsParent(PLazyNode Node, PLazyNode PotentialParent) const
{
    // A node is never its own parent, and the root has none. With the root as PotentialParent, the
    // answer is true once the climb reaches it.
    if (!Node || !PotentialParent || Node == PotentialParent || Node == m_store->Root)
        return false;
    for (PLazyNode parent = Node->Parent;; parent = parent->Parent) {
        if (parent == PotentialParent)
            return true;
        if (parent == m_store->Root)
            return false;
    }
}

} // namespace vtree
