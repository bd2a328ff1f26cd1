// Check controls on nodes: changing a state with its query and notification,
// the automatic tri-state tracking that keeps parents and children in step,
// radio groups, the bulk operations and the image a control shows.
#include "controls/vtree/BaseLazyTree.h"
#include "controls/vtree/TreePendingCheck.h"
#include "platform/ScopeGuard.h"

namespace vtree {

using enum TLazyNodeState;
using enum TCheckState;
using enum TCheckType;

namespace {

// Both check box kinds count for tri-state tracking. Radio buttons, push buttons and ctNone never
// change a parent's or a child's box.
bool isBoxType(TCheckType type) { return type == ctTriStateCheckBox || type == ctCheckBox; }

// Image rows per control: normal, hot, pressed, disabled.
struct ImageRow {
    int normal, hot, pressed, disabled;
};
constexpr ImageRow radioUnchecked{1, 2, 3, 4};
constexpr ImageRow radioChecked{5, 6, 7, 8};
constexpr ImageRow boxUnchecked{9, 10, 11, 12};
constexpr ImageRow boxChecked{13, 14, 15, 16};
constexpr ImageRow boxMixed{17, 18, 19, 20};
constexpr ImageRow pushButton{21, 22, 23, 24};

// Only the normal and pressed mixed states count here. checkImageIndexOf maps csMixedDisabled to
// csMixedNormal before it calls this.
bool isMixed(TCheckState s) { return s == csMixedNormal || s == csMixedPressed; }
bool isPressed(TCheckState s) { return s == csUncheckedPressed || s == csCheckedPressed || s == csMixedPressed; }

} // namespace

// A mixed state picks the mixed box row whatever the type. For example ctCheckBox,
// csCheckedPressed, enabled and hot gives boxChecked.pressed = 15, because pressed wins over hot.
// csMixedDisabled gives boxMixed.disabled = 20.
int checkImageIndexOf(TCheckType type, TCheckState state, bool enabled, bool hot)
{
    if (type == ctNone)
        return -1;
    // A disabled state forces the disabled image even when Enabled is true. It is then turned into
    // its enabled form, so the row tests below only see normal and pressed states.
    if (IsDisabledState(state)) {
        enabled = false;
        state = EnabledState(state);
    }
    ImageRow row;
    if (isMixed(state))
        row = boxMixed;
    else if (type == ctRadioButton)
        row = IsCheckedState(state) ? radioChecked : radioUnchecked;
    else if (type == ctButton)
        row = pushButton;
    else
        row = IsCheckedState(state) ? boxChecked : boxUnchecked;
    if (!enabled)
        return row.disabled;
    if (isPressed(state))
        return row.pressed;
    return hot ? row.hot : row.normal;
}

// This is defined here, where TTreePendingCheck is a complete type, so delete runs its destructor.
void TCorePartDeleter::operator()(TTreePendingCheck *Part) const { delete Part; }

TCorePart<TTreePendingCheck> TBaseLazyTree::newPendingCheck()
{
    return TCorePart<TTreePendingCheck>(new TTreePendingCheck);
}

TCheckImageKind TBaseLazyTree::CheckImageKind() const { return m_check->CheckImageKind; }

void TBaseLazyTree::storeCheckImageKind(TCheckImageKind Value) { m_check->CheckImageKind = Value; }

unsigned TBaseLazyTree::CheckPropagationCount() const { return m_check->PropagationCount; }

PLazyNode TBaseLazyTree::CheckNode() const { return m_check->CheckNode; }

TCheckState TBaseLazyTree::PendingCheckState() const { return m_check->PendingCheckState; }

void TBaseLazyTree::setPendingCheck(PLazyNode Node, TCheckState State)
{
    m_check->CheckNode = Node;
    m_check->PendingCheckState = State;
}

// Only the node is cleared; PendingCheckState keeps its last value.
void TBaseLazyTree::forgetPendingCheck() { m_check->CheckNode = nullptr; }

// With a node, the type, state and Enabled passed in are ignored and read from the node. The node
// counts as enabled only if it lacks vsDisabled and the tree is enabled. Without a node, hot is
// always false.
int TBaseLazyTree::CheckImageIndex(PLazyNode Node, TCheckType CheckType, TCheckState CheckState, bool Enabled)
{
    bool hot = false;
    if (Node) {
        CheckType = Node->CheckType;
        CheckState = Node->CheckState;
        Enabled = !Node->States.contains(vsDisabled) && IsTreeEnabled();
        hot = Node == HotNode();
    }
    return checkImageIndexOf(CheckType, CheckState, Enabled, hot);
}

// A radio button always goes to checked, so clicking a checked one leaves it checked. A push
// button always returns to unchecked. A mixed box becomes checked, and disabled states come back
// unchanged through ToggledState.
TCheckState TBaseLazyTree::NextCheckState(TCheckType CheckType, TCheckState CheckState)
{
    switch (CheckType) {
    case ctCheckBox:
    case ctTriStateCheckBox:
        return ToggledState(CheckState);
    case ctRadioButton:
        return csCheckedNormal;
    case ctButton:
        return csUncheckedNormal;
    default:
        return CheckState;
    }
}

// The node's own vsDisabled flag blocks the change, not a disabled check state. QueryChecking may
// still veto what passes these tests.
void TBaseLazyTree::SetCheckState(PLazyNode Node, TCheckState Value)
{
    if (!Node || Node == RootNode() || Node->CheckState == Value || Node->States.contains(vsDisabled))
        return;
    if (QueryChecking(Node, Value))
        ApplyCheckState(Node, Value);
}

void TBaseLazyTree::ApplyCheckState(PLazyNode Node, TCheckState NewState)
{
    // Nothing is notified when the state did not change or when a parent's query vetoed the
    // tracked update.
    if (TransitionCheckState(Node, NewState))
        NotifyChecked(Node);
}

bool TBaseLazyTree::TransitionCheckState(PLazyNode Node, TCheckState Value)
{
    // vsChecking stops re-entry. While a tri-state parent pushes its value into its children,
    // their tracking sees the parent checking and does not recompute it.
    if (Node->States.contains(vsChecking))
        return false;
    Node->States.include(vsChecking);
    platform::Finally leaveChecking([Node] { Node->States.exclude(vsChecking); });
    initOnDemand(Node);
    if (Node->CheckState == Value)
        return false;

    // The count nests across recursive transitions, so tsCheckPropagation is entered only by the
    // outermost one and left when that one ends. It sits after the early return, so an unchanged
    // state never touches it.
    if (m_check->PropagationCount++ == 0)
        ChangeTreeStates(TLazyTreeState::tsCheckPropagation, {});
    platform::Finally leavePropagation([this, Node] {
        InvalidateNode(Node);
        if (--m_check->PropagationCount == 0)
            ChangeTreeStates({}, TLazyTreeState::tsCheckPropagation);
    });

    // A tri-state box with children that is set to plain checked or unchecked passes that value to
    // each enabled box child. Each child goes through SetCheckState, so its own query may refuse.
    // The children are then counted again to get the parent's real state.
    const bool tracking = toOption(TLTAutoOption::toAutoTristateTracking);
    if (Node->CheckType == ctTriStateCheckBox && tracking && Node->ChildCount > 0
        && (Value == csUncheckedNormal || Value == csCheckedNormal)) {
        for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling)
            if (isBoxType(child->CheckType) && !IsDisabledState(child->CheckState))
                SetCheckState(child, Value);
        // Disabled children count when unchecking, not when checking.
        unsigned unchecked = 0, checked = 0, mixed = 0;
        for (PLazyNode child = Node->FirstChild; child; child = child->NextSibling) {
            if (!isBoxType(child->CheckType))
                continue;
            const TCheckState s = child->CheckState;
            if (s == csUncheckedNormal || (Value == csUncheckedNormal && s == csUncheckedDisabled))
                ++unchecked;
            else if (s == csCheckedNormal || (Value == csUncheckedNormal && s == csCheckedDisabled))
                ++checked;
            else if (s == csMixedNormal)
                ++mixed;
        }
        // For example, checking a node whose three box children give checked 2 and unchecked 1
        // (one child refused) yields mixed. When only unchecked children are counted, the
        // requested value stands.
        if (mixed > 0 || (checked > 0 && unchecked > 0))
            Value = csMixedNormal;
        else if (checked > 0 && unchecked == 0)
            Value = csCheckedNormal;
    } else if (Node->CheckType == ctRadioButton && Value == csCheckedNormal) {
        // The other radio buttons of the group change without events.
        for (PLazyNode sibling = Node->Parent->FirstChild; sibling; sibling = sibling->NextSibling)
            if (sibling->CheckType == ctRadioButton)
                sibling->CheckState = csUncheckedNormal;
        Invalidate();
    }
    Node->CheckState = Value;

    PLazyNode parent = Node->Parent;
    if (parent != RootNode())
        initOnDemand(parent);
    // The parent is recomputed only if it is a tri-state box that is enabled and not itself
    // pushing values down. The result is then whether the parent's query allowed the change, while
    // this node's new state stays set.
    if (tracking && parent != RootNode() && !parent->States.contains(vsChecking) && !parent->States.contains(vsDisabled)
        && isBoxType(Node->CheckType) && parent->CheckType == ctTriStateCheckBox)
        return UpdateParentCheckState(Node, Value);
    return true;
}

// Box siblings are counted with the node's new state. Every checked variant counts as checked, but
// only csMixedNormal counts as mixed. For example, 1 checked of 3 gives mixed, 3 of 3 gives
// checked, and none checked with no mixed gives unchecked. Applying to the parent repeats this one
// level up.
bool TBaseLazyTree::UpdateParentCheckState(PLazyNode Node, TCheckState NewCheckState)
{
    unsigned count = 0, checked = 0;
    bool mixed = false;
    for (PLazyNode child = Node->Parent->FirstChild; child; child = child->NextSibling) {
        if (!isBoxType(child->CheckType))
            continue;
        ++count;
        const TCheckState s = child == Node ? NewCheckState : child->CheckState;
        if (IsCheckedState(s))
            ++checked;
        if (s == csMixedNormal)
            mixed = true;
    }
    TCheckState state = csUncheckedNormal;
    if (checked > 0 || mixed)
        state = checked < count ? csMixedNormal : csCheckedNormal;
    PLazyNode parent = Node->Parent;
    const bool allowed = QueryChecking(parent, state);
    if (allowed)
        ApplyCheckState(parent, state);
    return allowed;
}

void TBaseLazyTree::SetCheckType(PLazyNode Node, TCheckType Value)
{
    if (!Node || Node == RootNode() || Node->CheckType == Value || IsReadOnly())
        return;
    Node->CheckType = Value;
    // A type other than tri-state cannot show mixed, so a mixed normal or pressed state falls back
    // to unchecked.
    if (Value != ctTriStateCheckBox && isMixed(Node->CheckState))
        Node->CheckState = csUncheckedNormal;
    PLazyNode parent = Node->Parent;
    // Under tracking, a new box under a tri-state parent takes the parent's definite state through
    // SetCheckState, which queries. A mixed parent leaves the child as it is.
    if (toOption(TLTAutoOption::toAutoTristateTracking) && isBoxType(Value) && parent != RootNode()) {
        initOnDemand(parent);
        if (parent->CheckType == ctTriStateCheckBox) {
            const TCheckState s = parent->CheckState;
            if (s == csUncheckedNormal || s == csUncheckedDisabled)
                SetCheckState(Node, csUncheckedNormal);
            else if (s == csCheckedNormal || s == csCheckedDisabled)
                SetCheckState(Node, csCheckedNormal);
        }
    }
    InvalidateNode(Node);
}

void TBaseLazyTree::SetCheckStateForAll(TCheckState aCheckState, bool pSelectedOnly, bool pExcludeDisabled)
{
    // The update bracket defers repainting across the walk, and the guard ends it even if a
    // handler throws. Each node goes through SetCheckState, so tracking may already have set later
    // nodes, which then return early.
    BeginUpdate();
    platform::Finally end([this] { EndUpdate(); });
    PLazyNode node = pSelectedOnly ? GetFirstSelected() : GetFirst();
    while (node) {
        if (!pExcludeDisabled || !IsDisabledState(node->CheckState))
            SetCheckState(node, aCheckState);
        node = pSelectedOnly ? GetNextSelected(node) : GetNext(node);
    }
}

void TBaseLazyTree::ClearChecked()
{
    // This walks with the NoInit iterators, unlike SetCheckStateForAll. Nodes already
    // csUncheckedNormal are skipped, and the rest still pass SetCheckState's guards and query.
    for (PLazyNode node = GetFirstNoInit(); node; node = GetNextNoInit(node))
        if (node->CheckState != csUncheckedNormal)
            SetCheckState(node, csUncheckedNormal);
}

unsigned TBaseLazyTree::CheckedCount()
{
    unsigned count = 0;
    // What counts as checked is decided by GetFirstChecked and GetNextChecked, not by
    // IsCheckedState.
    for (PLazyNode node = GetFirstChecked(); node; node = GetNextChecked(node))
        ++count;
    return count;
}

void TBaseLazyTree::SetCheckImageKind(TCheckImageKind Value)
{
    if (Value == m_check->CheckImageKind)
        return;
    m_check->CheckImageKind = Value;
    // The repaint waits while there is no window, during an update or while loading.
    // storeCheckImageKind sets the value without any repaint.
    if (HandleAllocated() && !IsUpdating() && !IsLoading())
        Invalidate();
}

} // namespace vtree
