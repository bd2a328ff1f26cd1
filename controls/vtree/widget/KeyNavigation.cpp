// The navigation keys: arrows, Home and End, the page keys, Backspace and
// Tab move the focus (or only scroll, with Ctrl) and, with Shift in a
// multi-selection, extend the selection from the range anchor.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "platform/Input.h"

#include <climits>

namespace vtree {

using enum TLazyTreeState;
using enum TShiftStateItem;
using enum TLTSelectionOption;
using platform::VK_BACK;
using platform::VK_DOWN;
using platform::VK_END;
using platform::VK_HOME;
using platform::VK_LEFT;
using platform::VK_NEXT;
using platform::VK_PRIOR;
using platform::VK_RIGHT;
using platform::VK_TAB;
using platform::VK_UP;

// Walks the visible nodes from From toward Up and adds the height of each node it leaves, stopping
// once the sum reaches the client height or no node follows, so the result is the last node still
// within one screen. With a client height of 100 and nodes 20 high, the sums 20, 40, 60, 80 each
// move on, and 100 stops at the fourth node past From. Without From it gives the first or last
// visible node.
PLazyNode TBaseLazyTreeWidget::pageTarget(PLazyNode From, bool Up)
{
    if (!From)
        return Up ? GetFirstVisible() : GetLastVisible();
    const int client = ClientHeight();
    int passed = 0;
    PLazyNode node = From;
    for (;;) {
        PLazyNode next = Up ? GetPreviousVisible(node) : GetNextVisible(node);
        if (!next)
            break;
        // The node being left is counted, not the next one, so a tall node at the far end still
        // becomes the target.
        passed += static_cast<int>(GetNodeHeight(node));
        if (passed >= client)
            break;
        node = next;
    }
    return node;
}

// Moves the focused column by about one screen width toward Left, starting from the width the
// fixed columns already take up. It stops before a fixed column or the last column, and with no
// valid focused column it takes the first visible one.
void TBaseLazyTreeWidget::moveColumnByScreen(bool Left)
{
    if (!ColumnsUsed())
        return;
    const TLazyTreeColumns &columns = FHeader.Columns();
    TColumnIndex column = FocusedColumn();
    if (!IsValidColumn(column)) {
        column = columns.GetFirstVisibleColumn();
    } else {
        const int client = ClientWidth();
        int width = columns.GetVisibleFixedWidth();
        for (;;) {
            const TColumnIndex next =
                Left ? columns.GetPreviousVisibleColumn(column) : columns.GetNextVisibleColumn(column);
            // Fixed columns end the walk: the screen does not scroll over them.
            if (next < 0 || columns[next].Options().contains(TLTColumnOption::coFixed))
                break;
            width += columns[column].Width();
            if (width >= client)
                break;
            column = next;
        }
    }
    SetFocusedColumn(column);
}

void TBaseLazyTreeWidget::moveColumnFocus(bool Forward)
{
    const TLazyTreeColumns &columns = FHeader.Columns();
    // If no column lies that way the focus stays where it is.
    const TColumnIndex column = Forward ? columns.GetNextVisibleColumn(FocusedColumn(), true)
                                        : columns.GetPreviousVisibleColumn(FocusedColumn(), true);
    if (column >= 0)
        SetFocusedColumn(column);
}

// Moves to the next or previous cell and wraps to the neighbouring visible row past the row's end.
// Without a focused node it starts at the first visible node.
void TBaseLazyTreeWidget::tabToCell(bool Backward)
{
    const TLazyTreeColumns &columns = FHeader.Columns();
    PLazyNode node = FocusedNode();
    TColumnIndex column = Backward ? columns.GetPreviousVisibleColumn(FocusedColumn(), true)
                                   : columns.GetNextVisibleColumn(FocusedColumn(), true);
    // An invalid focused column also restarts at the row's edge column, but on the same node.
    if (column < 0 || !IsValidColumn(FocusedColumn())) {
        // Past the row's last cell the next row begins.
        if (column < 0)
            node = node ? (Backward ? GetPreviousVisible(node) : GetNextVisible(node)) : GetFirstVisible();
        column = Backward ? columns.GetLastVisibleColumn(true) : columns.GetFirstVisibleColumn(true);
    }
    // Each cell the focus-changing query refuses is skipped within the row. If every cell is
    // refused, nothing changes and the search does not wrap to a further row.
    while (node && column >= 0 && !QueryFocusChanging(FocusedNode(), node, FocusedColumn(), column))
        column = Backward ? columns.GetPreviousVisibleColumn(column, true) : columns.GetNextVisibleColumn(column, true);
    if (node && column >= 0)
        SetFocusedNodeAndColumn(node, column);
}

// A navigation key with what it is read with: its modifiers and the options
// that change what it does.
struct TBaseLazyTreeWidget::NavigationKey {
    std::uint16_t CharCode;
    bool Ctrl;
    bool Shift;
    bool Alt;
    bool NoModifier;
    bool MultiSelect;
    bool GridExtensions;
    // Shift in a multi-selection outside an edit: the selection grows from the anchor.
    bool ExtendSelection;
};

// The sign of CompareTreeOrder between Node and the range anchor, and 0 when there is no anchor,
// so the callers' sign tests fail without one.
int TBaseLazyTreeWidget::sideOfRangeAnchor(PLazyNode Node) const
{
    return RangeAnchor() ? CompareTreeOrder(Node, RangeAnchor(), true) : 0;
}

// During an incremental search Backspace only sets the pending search state. Otherwise it moves
// the focus to the parent, and never above the top level.
void TBaseLazyTreeWidget::backKey()
{
    if (TreeStates().contains(tsIncrementalSearching))
        ChangeTreeStates(tsIncrementalSearchPending, {});
    else if (FocusedNode() && FocusedNode()->Parent != RootNode())
        SetFocusedNode(FocusedNode()->Parent);
}

// Ctrl+Shift scrolls one client width sideways, Ctrl scrolls one client height, and Shift+Alt
// pages the column focus, with PageUp going left. Only plain paging moves the node focus, so only
// it may ask for a range.
TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::pageKey(const NavigationKey &Key)
{
    const bool up = Key.CharCode == VK_PRIOR;
    if (Key.Ctrl && Key.Shift) {
        // PageUp raises the offset and PageDown lowers it.
        SetOffsetX(OffsetX() + (up ? ClientWidth() : -ClientWidth()));
    } else if (Key.Ctrl) {
        SetOffsetY(OffsetY() + (up ? ClientHeight() : -ClientHeight()));
    } else if (Key.Shift && Key.Alt) {
        moveColumnByScreen(up);
    } else {
        SetFocusedNode(pageTarget(FocusedNode(), up));
        return Key.ExtendSelection ? NavigationStep::ToggleRange : NavigationStep::Moved;
    }
    return NavigationStep::Moved;
}

TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::homeEndKey(const NavigationKey &Key)
{
    // Read right to left, Home and End exchange their targets.
    const bool home = (Key.CharCode == VK_HOME) != UseRightToLeftReading();
    PLazyNode target = home ? GetFirstVisible() : GetLastVisible();
    // Ctrl alone, without grid extensions, only scrolls the target into view and the view to its
    // horizontal edge. The focus and the selection stay as they are.
    if (Key.Ctrl && !Key.Shift && !Key.Alt && !Key.GridExtensions) {
        if (target)
            ScrollIntoView(target, toOption(toCenterScrollIntoView),
                           !toOption(TLTAutoOption::toDisableAutoscrollOnFocus));
        SetOffsetX(home ? 0 : -INT_MAX);
        return NavigationStep::Moved;
    }
    // With grid extensions, Home and End without Ctrl keep the node and move only the column.
    if (!Key.GridExtensions || Key.Ctrl)
        SetFocusedNode(target);
    if (Key.GridExtensions && !toOption(toFullRowSelect) && ColumnsUsed()) {
        // The outermost column, or the next one inward, that may take the focus.
        const TLazyTreeColumns &columns = FHeader.Columns();
        TColumnIndex column = home ? columns.GetFirstVisibleColumn() : columns.GetLastVisibleColumn();
        // The query is asked with the same node on both sides, because only the column changes.
        while (column >= 0 && !QueryFocusChanging(FocusedNode(), FocusedNode(), FocusedColumn(), column))
            column = home ? columns.GetNextVisibleColumn(column) : columns.GetPreviousVisibleColumn(column);
        if (column >= 0)
            SetFocusedColumn(column);
    }
    return Key.ExtendSelection ? NavigationStep::ToggleRange : NavigationStep::Moved;
}

// Ctrl scrolls by one default node height without touching the focus. An open edit that will not
// end refuses the key, so the selection is left alone.
TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::upDownKey(const NavigationKey &Key)
{
    const bool up = Key.CharCode == VK_UP;
    if (Key.Ctrl) {
        const int step = static_cast<int>(DefaultNodeHeight());
        SetOffsetY(OffsetY() + (up ? step : -step));
        return NavigationStep::Moved;
    }
    if (TreeStates().contains(tsEditing) && !EndEditNode())
        return NavigationStep::Refused;
    PLazyNode old = FocusedNode();
    PLazyNode node =
        old ? (up ? GetPreviousVisible(old) : GetNextVisible(old)) : (up ? GetLastVisible() : GetFirstVisible());
    if (!node) {
        // At the first or last node the focus stays put, and the old node is only repainted.
        if (old)
            InvalidateNode(old);
        return NavigationStep::Moved;
    }
    // Moving back toward the anchor gives up the node left behind.
    if (old && (!Key.ExtendSelection || (up ? sideOfRangeAnchor(old) > 0 : sideOfRangeAnchor(old) < 0)))
        RemoveFromSelection(old);
    // A node focus with no focused column takes the main column.
    if (FocusedColumn() < 0)
        storeFocusedColumn(MainColumn());
    SetFocusedNode(node);
    return NavigationStep::Moved;
}

TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::leftRightKey(const NavigationKey &Key)
{
    const bool left = Key.CharCode == VK_LEFT;
    // Ctrl scrolls sideways by the columns' scroll width for the tree's indent. Right-to-left
    // reading flips the direction, so Left then lowers the offset.
    if (Key.Ctrl) {
        const int step = FHeader.Columns().GetScrollWidth(static_cast<int>(Indent()));
        const bool towardsStart = left != UseRightToLeftReading();
        SetOffsetX(OffsetX() + (towardsStart ? step : -step));
        return NavigationStep::Moved;
    }
    // With extended focus and grid extensions, Left and Right move the column focus, not the node.
    if (toOption(toExtendedFocus) && Key.GridExtensions) {
        moveColumnFocus(!left);
        return NavigationStep::Moved;
    }
    PLazyNode old = FocusedNode();
    if (!old) {
        SetFocusedNode(GetFirstVisible());
        return NavigationStep::Moved;
    }
    return left ? leftToParent(Key, old) : rightToChild(Key, old);
}

// Plain Left on an expanded node that has children collapses it. Otherwise the focus goes to the
// parent, unless the node is top-level.
TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::leftToParent(const NavigationKey &Key, PLazyNode Old)
{
    if (Key.NoModifier && GetExpanded(Old) && GetHasChildren(Old)) {
        ToggleNode(Old);
        return NavigationStep::Moved;
    }
    PLazyNode parent = Old->Parent;
    if (parent == RootNode())
        return NavigationStep::Moved;
    NavigationStep step = NavigationStep::Moved;
    // When extending, a parent past the anchor drops Old from the selection. A parent before it,
    // with Old not the first child, asks for a range so the siblings in between are toggled.
    if (Key.ExtendSelection) {
        if (sideOfRangeAnchor(parent) > 0)
            RemoveFromSelection(Old);
        else if (parent->FirstChild != Old)
            step = NavigationStep::ToggleRange;
    }
    SetFocusedNode(parent);
    return step;
}

// Plain Right on a collapsed node that has children expands it. Otherwise the focus goes to the
// first visible child, if there is one.
TBaseLazyTreeWidget::NavigationStep TBaseLazyTreeWidget::rightToChild(const NavigationKey &Key, PLazyNode Old)
{
    if (Key.NoModifier && !GetExpanded(Old) && GetHasChildren(Old)) {
        ToggleNode(Old);
        return NavigationStep::Moved;
    }
    PLazyNode child = GetFirstVisibleChild(Old);
    if (!child)
        return NavigationStep::Moved;
    // When extending, a child before the anchor means the move goes back toward it, so Old leaves
    // the selection.
    if (Key.ExtendSelection && sideOfRangeAnchor(child) < 0)
        RemoveFromSelection(Old);
    SetFocusedNode(child);
    return NavigationStep::Moved;
}

void TBaseLazyTreeWidget::selectAfterNavigation(const NavigationKey &Key, PLazyNode LastFocused, bool ToggleRange)
{
    const bool focusMoved = FocusedNode() != LastFocused;
    // These keys act on their own: no modifier, grid extensions without Shift, a single-selection
    // tree, Backspace and Tab. They replace the selection with the focused node.
    const bool plainKey = Key.NoModifier || (!Key.Shift && Key.GridExtensions) || !Key.MultiSelect
                          || Key.CharCode == VK_BACK || Key.CharCode == VK_TAB;
    bool cleared = false;
    // An unmoved focus on the only selected node keeps the selection as it is.
    if (plainKey && (focusMoved || SelectedCount() != 1)) {
        ClearSelection();
        cleared = true;
    }
    // An unmodified key makes the focused node the new anchor and records its level, or -1 with no
    // focus.
    if (Key.NoModifier) {
        setRangeAnchor(FocusedNode());
        setLastSelectionLevel(FocusedNode() ? static_cast<int>(GetNodeLevel(FocusedNode())) : -1);
    }
    if (FocusedNode()) {
        // The range toggles from the node focused before the key to the one focused now.
        if (ToggleRange)
            ToggleRangeSelection(LastFocused, FocusedNode());
        if (focusMoved || cleared)
            AddToSelection(FocusedNode());
    }
    if (ToggleRange || SelectedCount() > 1)
        Invalidate();
}

void TBaseLazyTreeWidget::handleNavigationKey(std::uint16_t CharCode, TShiftState Shift)
{
    NavigationKey key{};
    key.CharCode = CharCode;
    key.Ctrl = Shift.contains(ssCtrl);
    key.Shift = Shift.contains(ssShift);
    key.Alt = Shift.contains(ssAlt);
    key.NoModifier = !key.Ctrl && !key.Shift && !key.Alt;
    key.MultiSelect = toOption(toMultiSelect);
    key.GridExtensions = toOption(TLTMiscOption::toGridExtensions);
    key.ExtendSelection = key.Shift && key.MultiSelect && !TreeStates().contains(tsEditing);

    // The anchor falls back to the first selected node, then to the first node, so the anchor-side
    // tests have something to compare with.
    if (!RangeAnchor()) {
        setRangeAnchor(GetFirstSelected());
        if (!RangeAnchor())
            setRangeAnchor(GetFirst());
    }
    PLazyNode lastFocused = FocusedNode();
    // Shift without a focused node measures the range from the first visible node.
    if (key.Shift && !lastFocused)
        lastFocused = GetFirstVisible();

    NavigationStep step = NavigationStep::Moved;
    switch (CharCode) {
    case VK_BACK:
        backKey();
        break;
    case VK_TAB:
        if (toOption(toExtendedFocus) && ColumnsUsed())
            tabToCell(key.Shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        step = pageKey(key);
        break;
    case VK_HOME:
    case VK_END:
        step = homeEndKey(key);
        break;
    case VK_UP:
    case VK_DOWN:
        step = upDownKey(key);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        step = leftRightKey(key);
        break;
    default:
        break;
    }
    // A refused key leaves the selection untouched.
    if (step != NavigationStep::Refused)
        selectAfterNavigation(key, lastFocused, step == NavigationStep::ToggleRange);
}

} // namespace vtree
