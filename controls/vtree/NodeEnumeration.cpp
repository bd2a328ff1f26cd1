/*
 * Maps each enumeration mode to the tree's first and next walk of that kind, and provides the
 * tree's factory methods that pack a mode and its settings into an enumeration. On its first
 * MoveNext an enumerator calls first(); after that it calls next() with the node it is on, so only
 * the node reached so far is held. Once either call returns null, the walk is over.
 */
#include "controls/vtree/NodeEnumeration.h"

#include "controls/vtree/BaseLazyTree.h"

namespace vtree {

using enum TLazyNodeEnumerationMode;

// A default-constructed enumeration has no tree and yields nothing. After FNode has come back
// null, m_canModeNext stays false, so a further call does not start over from first().
bool TLTLazyNodeEnumerator::MoveNext()
{
    if (!m_canModeNext || !m_enumeration.FTree)
        return false;
    // A null FNode with m_canModeNext still true can only mean no node has been returned yet, so
    // the walk begins here.
    FNode = FNode ? m_enumeration.next(FNode) : m_enumeration.first();
    m_canModeNext = FNode != nullptr;
    return m_canModeNext;
}

// The fallback null after the switch covers a mode value outside the enumeration and ends the walk
// at once.
PLazyNode TLTLazyNodeEnumeration::first() const
{
    const Settings &s = FSettings;
    TBaseLazyTree &tree = *FTree;
    switch (s.Mode) {
    case vneAll:
        return tree.GetFirst(s.ConsiderChildrenAbove);
    case vneChecked:
        return tree.GetFirstChecked(s.State, s.ConsiderChildrenAbove);
    case vneChild:
        return tree.GetFirstChild(s.Node);
    case vneCutCopy:
        return tree.GetFirstCutCopy(s.ConsiderChildrenAbove);
    case vneInitialized:
        return tree.GetFirstInitialized(s.ConsiderChildrenAbove);
    case vneLeaf:
        return tree.GetFirstLeaf();
    case vneLevel:
        return tree.GetFirstLevel(s.NodeLevel);
    case vneNoInit:
        return tree.GetFirstNoInit(s.ConsiderChildrenAbove);
    case vneSelected:
        return tree.GetFirstSelected(s.ConsiderChildrenAbove);
    case vneVisible:
        return tree.GetFirstVisible(s.Node, s.ConsiderChildrenAbove, s.IncludeFiltered);
    case vneVisibleChild:
        return tree.GetFirstVisibleChild(s.Node, s.IncludeFiltered);
    case vneVisibleNoInitChild:
        return tree.GetFirstVisibleChildNoInit(s.Node, s.IncludeFiltered);
    case vneVisibleNoInit:
        return tree.GetFirstVisibleNoInit(s.Node, s.ConsiderChildrenAbove, s.IncludeFiltered);
    }
    return nullptr;
}

// Each mode steps on from the node last returned. vneChild and the two visible child modes move
// only among siblings, so they end after the last child of s.Node.
PLazyNode TLTLazyNodeEnumeration::next(PLazyNode node) const
{
    const Settings &s = FSettings;
    TBaseLazyTree &tree = *FTree;
    switch (s.Mode) {
    case vneAll:
        return tree.GetNext(node, s.ConsiderChildrenAbove);
    case vneChecked:
        return tree.GetNextChecked(node, s.State, s.ConsiderChildrenAbove);
    case vneChild:
        // The vneChild walk starts at the first child of s.Node (see first()) and then follows its
        // siblings.
        return tree.GetNextSibling(node);
    case vneCutCopy:
        return tree.GetNextCutCopy(node, s.ConsiderChildrenAbove);
    case vneInitialized:
        return tree.GetNextInitialized(node, s.ConsiderChildrenAbove);
    case vneLeaf:
        return tree.GetNextLeaf(node);
    case vneLevel:
        return tree.GetNextLevel(node, s.NodeLevel);
    case vneNoInit:
        return tree.GetNextNoInit(node, s.ConsiderChildrenAbove);
    case vneSelected:
        return tree.GetNextSelected(node, s.ConsiderChildrenAbove);
    case vneVisible:
        return tree.visibleWalk(node, true, true, true, s.IncludeFiltered);
    case vneVisibleChild:
        return tree.GetNextVisibleSibling(node, s.IncludeFiltered);
    case vneVisibleNoInitChild:
        return tree.GetNextVisibleSiblingNoInit(node, s.IncludeFiltered);
    case vneVisibleNoInit:
        return tree.visibleWalk(node, s.ConsiderChildrenAbove, true, false, s.IncludeFiltered);
    }
    return nullptr;
}

// The single-letter parameter C fills ConsiderChildrenAbove, the second field of Settings in
// aggregate order; the fields after it keep their defaults.
TLTLazyNodeEnumeration TBaseLazyTree::Nodes(bool C) { return {*this, {vneAll, C}}; }

TLTLazyNodeEnumeration TBaseLazyTree::CheckedNodes(TCheckState State, bool C)
{
    // State is assigned after construction because fields that are not given come before it in
    // Settings.
    TLTLazyNodeEnumeration::Settings s{vneChecked, C};
    s.State = State;
    return {*this, s};
}

TLTLazyNodeEnumeration TBaseLazyTree::ChildNodes(PLazyNode Node) { return {*this, {vneChild, false, Node}}; }

TLTLazyNodeEnumeration TBaseLazyTree::CutCopyNodes(bool C) { return {*this, {vneCutCopy, C}}; }

TLTLazyNodeEnumeration TBaseLazyTree::InitializedNodes(bool C) { return {*this, {vneInitialized, C}}; }

TLTLazyNodeEnumeration TBaseLazyTree::LeafNodes() { return {*this, {vneLeaf}}; }

TLTLazyNodeEnumeration TBaseLazyTree::LevelNodes(unsigned NodeLevel)
{
    // NodeLevel is the fourth field, so Node is spelled out as nullptr to reach it in aggregate
    // order.
    return {*this, {vneLevel, false, nullptr, NodeLevel}};
}

TLTLazyNodeEnumeration TBaseLazyTree::NoInitNodes(bool C) { return {*this, {vneNoInit, C}}; }

TLTLazyNodeEnumeration TBaseLazyTree::SelectedNodes(bool C) { return {*this, {vneSelected, C}}; }

TLTLazyNodeEnumeration TBaseLazyTree::VisibleNodes(PLazyNode Node, bool C, bool IF)
{
    // IF goes to IncludeFiltered by name because it is the last field, after NodeLevel and State.
    TLTLazyNodeEnumeration::Settings s{vneVisible, C, Node};
    s.IncludeFiltered = IF;
    return {*this, s};
}

TLTLazyNodeEnumeration TBaseLazyTree::VisibleChildNodes(PLazyNode Node, bool IF)
{
    TLTLazyNodeEnumeration::Settings s{vneVisibleChild, false, Node};
    s.IncludeFiltered = IF;
    return {*this, s};
}

TLTLazyNodeEnumeration TBaseLazyTree::VisibleChildNoInitNodes(PLazyNode Node, bool IF)
{
    TLTLazyNodeEnumeration::Settings s{vneVisibleNoInitChild, false, Node};
    s.IncludeFiltered = IF;
    return {*this, s};
}

TLTLazyNodeEnumeration TBaseLazyTree::VisibleNoInitNodes(PLazyNode Node, bool C, bool IF)
{
    TLTLazyNodeEnumeration::Settings s{vneVisibleNoInit, C, Node};
    s.IncludeFiltered = IF;
    return {*this, s};
}

} // namespace vtree
