// Selection by the mouse, as the mouse handling calls it: at mouse down the
// level, a pending or a direct clearing, the focus and the click selection
// with Ctrl and Shift; at mouse up what was left pending.
#include "controls/vtree/TreeErrors.h"
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

namespace vtree {

using enum TLazyTreeState;
using enum THitPosition;
using enum TShiftStateItem;
using enum TLTSelectionOption;

// Runs at mouse down and works in a fixed order: the selection level, then a pending or a direct
// clearing, then the focus and the click's own selection, and last an announcement when nothing is
// left selected. Alt is read before Shift is cut down to Shift and Ctrl. Only those two keys then
// count as a modifier, while Alt only changes what counts as a hit.
void TBaseLazyTreeWidget::HandleMouseSelection(const THitInfo &HitInfo, TShiftState Shift, TMouseButton Button,
                                               bool DragPossible, bool PopupAvailable)
{
    const bool alt = Shift.contains(ssAlt);
    Shift = Shift * TShiftState{ssShift, ssCtrl};
    const bool modifier = !Shift.empty();
    const bool multiSelect = toOption(toMultiSelect);
    PLazyNode node = HitInfo.HitNode;
    const THitPositions positions = HitInfo.HitPositions;
    const bool labelHit =
        !alt && !toOption(toSimpleDrawSelection) && positions.containsAny({hiOnItemLabel, hiOnNormalIcon});
    // Outside the label a click still hits the item with full-row selection, or with grid
    // extensions inside a real column. It does not when it lands on the button, the check box or
    // nowhere.
    const bool fullRowHit =
        !alt && !labelHit && node
        && !positions.containsAny({hiOnItemButton, hiOnItemButtonExact, hiOnItemCheckbox, hiNowhere})
        && (toOption(toFullRowSelect) || (toOption(TLTMiscOption::toGridExtensions) && HitInfo.HitColumn > NoColumn));
    const bool itemHit = node && (labelHit || fullRowHit);
    const bool fullRowDrag = node && toOption(TLTMiscOption::toFullRowDrag) && positions.contains(hiOnItem);
    const bool checkHit = positions.contains(hiOnItemCheckbox);

    // The level comes from the clicked node, or from the last visible node when no node was hit,
    // and is -1 when there is neither. A modified click keeps the earlier level while something is
    // selected.
    if ((!modifier && !IsEmpty()) || SelectedCount() == 0) {
        PLazyNode levelNode = node ? node : GetLastVisible();
        setLastSelectionLevel(levelNode ? static_cast<int>(GetNodeLevel(levelNode)) : -1);
    }

    // A selected node that may be dragged keeps the others until mouse up,
    // so that the whole selection can be dragged.
    if (multiSelect && !modifier && !checkHit && itemHit && Selected(node) && DragPossible)
        ChangeTreeStates(tsClearPending, {});
    const bool keepsForMenu = Button == TMouseButton::mbRight && PopupAvailable;
    // Example: a right click without a modifier, on a selected node that cannot be dragged, with a
    // popup available, keeps the selection, because !DragPossible && !keepsForMenu is false. With
    // a modifier, only a single-selection tree clears here.
    const bool clearNow =
        (!itemHit && !fullRowDrag && multiSelect && !modifier)
        || (itemHit && (!Selected(node) || (!DragPossible && !keepsForMenu)) && (!modifier || !multiSelect));
    if (clearNow) {
        // Within one call the pending branch needs a selected, draggable item, and this condition
        // excludes exactly that case. A flag found here was therefore left by an earlier press.
        LT_ASSERT(!TreeStates().contains(tsClearPending), assertions::pendingAndDirectClearance);
        const bool altOnMain = alt && node && HitInfo.HitColumn == MainColumn() && !positions.contains(hiNowhere);
        // The clicked node becomes the only selected one. The repaint and the announcement follow
        // only when other nodes were selected with it.
        if (node && (Selected(node) || altOnMain)) {
            const bool several = SelectedCount() > 1;
            clearSelectionSilently();
            AppendToSelection(&node, 1, true);
            if (several) {
                Invalidate();
                AnnounceChange(nullptr);
            }
        } else if (!(positions.contains(hiNowhere) && toOption(toAlwaysSelectNode))) {
            ClearSelection();
        }
    }

    if (itemHit) {
        TColumnIndex column = FocusedColumn();
        // With columns, the clicked column takes the focus; otherwise the focused column stays.
        if (ColumnsUsed() && HitInfo.HitColumn > NoColumn)
            column = HitInfo.HitColumn;
        const bool nodeChanged = node != FocusedNode();
        const bool columnChanged = column != FocusedColumn();
        // When the query refuses, neither the focus nor the selection changes.
        if (QueryFocusChanging(FocusedNode(), node, FocusedColumn(), column)) {
            if (columnChanged) {
                InvalidateColumn(FocusedColumn());
                InvalidateColumn(column);
                storeFocusedColumn(column);
            }
            // Read before FocusNode moves the focus.
            PLazyNode lastFocused = FocusedNode();
            FocusNode(node, false);
            if (multiSelect && modifier) {
                HandleClickSelection(lastFocused, node, Shift, DragPossible);
            } else {
                // A plain click moves the anchor, so the next Shift-click ranges from this node.
                if (!modifier)
                    setRangeAnchor(node);
                if (!Selected(node))
                    AddToSelection(node);
            }
            if (nodeChanged || columnChanged) {
                // A clicked row always comes into view; the option only keeps
                // the columns where they are.
                const bool horizontally =
                    !toOption(TLTAutoOption::toDisableAutoscrollOnFocus) && !toOption(toFullRowSelect);
                ScrollIntoView(node, toOption(toCenterScrollIntoView), horizontally);
                NotifyFocusChanged(FocusedNode(), FocusedColumn());
            }
        }
    }
    if (SelectedCount() == 0)
        AnnounceChange(nullptr);
}

// Ctrl+Shift and Shift alone both select from the anchor to the clicked node, passing true and
// false as the last argument. Shift without an anchor starts at the root's first child.
void TBaseLazyTreeWidget::HandleClickSelection(PLazyNode, PLazyNode NewNode, TShiftState Shift, bool DragPending)
{
    const bool ctrl = Shift.contains(ssCtrl);
    const bool shift = Shift.contains(ssShift);
    if (ctrl && shift) {
        SelectRange(RangeAnchor(), NewNode, true);
    } else if (ctrl) {
        // Under the sibling constraint the anchor stays where it was.
        if (!toOption(toSiblingSelectConstraint))
            setRangeAnchor(NewNode);
        // Toggled at mouse up, so that a drag keeps the node selected.
        if (DragPending)
            ChangeTreeStates(tsToggleFocusedSelection, {});
        else if (Selected(NewNode))
            RemoveFromSelection(NewNode);
        else
            AddToSelection(NewNode);
    } else if (shift) {
        SelectRange(RangeAnchor() ? RangeAnchor() : RootNode()->FirstChild, NewNode, false);
    }
    Invalidate();
}

// Runs at mouse up. A pending clear leaves only the focused node, and only if it was selected. A
// pending toggle applies only when the release is over the focused node, so a drag that ends
// elsewhere keeps it selected.
void TBaseLazyTreeWidget::CompleteMouseSelection(PLazyNode NodeUnderMouse)
{
    if (TreeStates().contains(tsClearPending)) {
        PLazyNode focused = FocusedNode();
        const bool wasSelected = Selected(focused);
        ClearSelection();
        if (wasSelected)
            AddToSelection(focused);
    }
    if (TreeStates().contains(tsToggleFocusedSelection) && FocusedNode() && NodeUnderMouse == FocusedNode()) {
        // Under toAlwaysSelectNode a node that is the only selected one is not deselected.
        if (!Selected(FocusedNode()))
            AddToSelection(FocusedNode());
        else if (!toOption(toAlwaysSelectNode) || SelectedCount() > 1)
            RemoveFromSelection(FocusedNode());
        Invalidate();
    }
    // Both flags are dropped in every case, so the next press starts without leftovers.
    ChangeTreeStates({}, {tsClearPending, tsToggleFocusedSelection});
}

} // namespace vtree
