// The rubber band: a rectangle drawn from a click beside the labels that
// selects the nodes it touches, toggling them with Ctrl.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include "controls/vtree/widget/DrawingUtils.h"
#include "controls/vtree/widget/TreeMouse.h"

#include <algorithm>

namespace vtree {

namespace {

// Top and bottom of a rubber band whatever way it was drawn.
std::pair<int, int> verticalSpan(const QRect &R) { return std::minmax(R.top(), R.top() + R.height()); }
// Left and right edges in order, since a band drawn leftwards has a negative width: left 50 with
// width -30 gives 20 and 50.
std::pair<int, int> horizontalSpan(const QRect &R) { return std::minmax(R.left(), R.left() + R.width()); }

// Strict comparisons: a node area that only touches the band's edge does not overlap it. The
// node's edges are given in the same tree coordinates as the band.
bool overlaps(const QRect &Band, int Left, int Top, int Right, int Bottom)
{
    const auto [bandLeft, bandRight] = horizontalSpan(Band);
    const auto [bandTop, bandBottom] = verticalSpan(Band);
    return bandLeft < Right && Left < bandRight && bandTop < Bottom && Top < bandBottom;
}

} // namespace

// The band is kept as a start point with a signed width and height, and is returned as edges
// without normalizing, so Right can be less than Left.
platform::TRect TBaseLazyTreeWidget::NewSelRect() const
{
    const QRect &band = m_mouse->NewSelRect;
    return {band.left(), band.top(), band.left() + band.width(), band.top() + band.height()};
}

void TBaseLazyTreeWidget::SetNewSelRect(const platform::TRect &R)
{
    if (R == NewSelRect())
        return;
    // A repaint is needed only if the old band or the new one has area once normalized; going from
    // one empty band to another does not invalidate.
    const bool hadBand = !platform::IsRectEmpty(vtree::NormalizeRect(NewSelRect()));
    // Width and height are taken as differences, so a reversed drag keeps its negative size.
    m_mouse->NewSelRect = QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    // The former band goes and the new one comes: the window paints again.
    if (hadBand || !platform::IsRectEmpty(vtree::NormalizeRect(R)))
        Invalidate();
}

// A click beside the labels may start a rubber band; it grows only once it
// is past the drag threshold.
void TBaseLazyTreeWidget::StartDrawSelection(QPoint P, const THitInfo &HitInfo, TShiftState Shift)
{
    const bool alt = Shift.contains(TShiftStateItem::ssAlt);
    const bool onNode = HitInfo.HitNode && !HitInfo.has(THitPosition::hiNowhere);
    // A click on a label or on a normal icon goes to the node instead, unless simple draw
    // selection is on; Alt turns this test off, so an Alt-click on a label may still start a band.
    const bool labelHit = onNode && !alt && !toOption(TLTSelectionOption::toSimpleDrawSelection)
                          && (HitInfo.has(THitPosition::hiOnItemLabel) || HitInfo.has(THitPosition::hiOnNormalIcon));
    // A full-row hit is a click on the row outside its button and checkbox, with full-row select
    // on, or with grid extensions on and a column hit.
    const bool fullRowHit = onNode && !alt && !labelHit && !HitInfo.has(THitPosition::hiOnItemButton)
                            && !HitInfo.has(THitPosition::hiOnItemCheckbox)
                            && (toOption(TLTSelectionOption::toFullRowSelect)
                                || (toOption(TLTMiscOption::toGridExtensions) && HitInfo.HitColumn > NoColumn));
    // No band when drawing is disabled, on a label hit, on a full-row hit with full-row drag, or
    // without multi-select.
    if (toOption(TLTSelectionOption::toDisableDrawSelection) || labelHit
        || (fullRowHit && toOption(TLTMiscOption::toFullRowDrag)) || !toOption(TLTSelectionOption::toMultiSelect))
        return;
    // Only the pending state is set here; `UpdateSelectionRect` and `HandleDrawSelection` act on
    // the drawing state.
    ChangeTreeStates(TLazyTreeState::tsDrawSelPending, {});
    m_mouse->DrawSelShiftState = Shift;
    // Alt is left out of the kept shift state; `HandleDrawSelection` reads only Ctrl from it.
    m_mouse->DrawSelShiftState.exclude(TShiftStateItem::ssAlt);
    // The start point is stored in tree coordinates: a click at (10, 5) with `EffectiveOffsetX`
    // 100 and `OffsetY` -40 gives (110, 45), with zero size.
    m_mouse->NewSelRect = QRect(P.x() + EffectiveOffsetX(), P.y() - OffsetY(), 0, 0);
    // Emptied so that the first update is measured against no old band.
    m_mouse->LastSelRect = QRect(0, 0, 0, 0);
}

void TBaseLazyTreeWidget::EndDrawSelection()
{
    if (!IsMouseSelecting())
        return;
    // Both pending and drawing states go, and the repaint removes the band; nothing happens when
    // no selection was under way.
    ChangeTreeStates({}, {TLazyTreeState::tsDrawSelPending, TLazyTreeState::tsDrawSelecting});
    Invalidate();
}

QRect TBaseLazyTreeWidget::RubberBandRect() const
{
    if (!TreeStates().contains(TLazyTreeState::tsDrawSelecting))
        return {};
    const auto [left, right] = horizontalSpan(m_mouse->NewSelRect);
    const auto [top, bottom] = verticalSpan(m_mouse->NewSelRect);
    // Normalized and converted back to window coordinates, the inverse of the conversion in
    // `StartDrawSelection`.
    return QRect(QPoint(left - EffectiveOffsetX(), top + OffsetY()), QSize(right - left, bottom - top));
}

bool TBaseLazyTreeWidget::UpdateSelectionRect(QPoint P)
{
    // The previous band is kept for `HandleDrawSelection` only once drawing has begun.
    if (TreeStates().contains(TLazyTreeState::tsDrawSelecting))
        m_mouse->LastSelRect = m_mouse->NewSelRect;
    // The moving corner is clamped between 0 and the larger of the client size and the scroll
    // range, so the band never leaves the tree's area.
    const int x = std::clamp(P.x() + EffectiveOffsetX(), 0, std::max(ClientWidth(), RangeX()));
    const int y = std::clamp(P.y() - OffsetY(), 0, std::max(ClientHeight(), RangeY()));
    QRect band = m_mouse->NewSelRect;
    band.setWidth(x - band.left());
    band.setHeight(y - band.top());
    // An unchanged band returns false and causes no repaint.
    if (band == m_mouse->NewSelRect)
        return false;
    SetNewSelRect({band.left(), band.top(), band.left() + band.width(), band.top() + band.height()});
    return true;
}

// Nodes whose selectable area lies in one rectangle and not in the other
// change: toggled with Ctrl, else taken into or out of the selection.
void TBaseLazyTreeWidget::HandleDrawSelection(const QRect &OldRect, const QRect &NewRect)
{
    PLazyNode first = GetFirstNoInit();
    // Trees with fewer than two nodes are left as they are.
    if (!first || !GetNextNoInit(first))
        return;
    const auto [oldTop, oldBottom] = verticalSpan(OldRect);
    const auto [newTop, newBottom] = verticalSpan(NewRect);
    // An old band with zero width or height counts as none, and only the new band's rows are
    // scanned.
    const bool oldEmpty = OldRect.width() == 0 || OldRect.height() == 0;
    // The scan covers the rows of both bands, so nodes the band has just left are reached too.
    const int top = oldEmpty ? newTop : std::min(oldTop, newTop);
    const int bottom = oldEmpty ? newBottom : std::max(oldBottom, newBottom);
    const bool toggle = m_mouse->DrawSelShiftState.contains(TShiftStateItem::ssCtrl);
    const bool wholeRow =
        toOption(TLTSelectionOption::toSimpleDrawSelection) || toOption(TLTSelectionOption::toFullRowSelect);

    // Without columns the whole width is used; with columns, the main column's bounds are shifted
    // into tree coordinates.
    int columnLeft = 0;
    int columnRight = std::max(ClientWidth(), RangeX());
    if (ColumnsUsed()) {
        GetColumnBounds(MainColumn(), columnLeft, columnRight);
        columnLeft += EffectiveOffsetX();
        columnRight += EffectiveOffsetX();
    }
    TNodeArray added;
    TNodeArray removed;
    int nodeTop = 0;
    // `nodeTop` receives the top of the first node in the span, and the loop adds each visible
    // node's height until it passes the bottom.
    PLazyNode node = GetNodeAt(0, top, false, nodeTop);
    for (; node && nodeTop < bottom; node = GetNextVisible(node)) {
        const int height = int(GetNodeHeight(node));
        int left = 0;
        int right = 0;
        if (wholeRow) {
            const int levels = int(GetNodeLevel(node)) + (toOption(TLTPaintOption::toShowRoot) ? 1 : 0);
            // A whole row starts after its indent: with margin 4, indent 18 and level 1 with the
            // root shown, left is `columnLeft + 4 + 36`.
            left = columnLeft + Margin() + levels * int(Indent());
            right = ColumnsUsed() ? FHeader.Columns().TotalWidth() : columnRight;
        } else {
            // Otherwise the node's text rectangle, shifted into tree coordinates.
            const platform::TRect text = SpannedTextRect(node);
            left = text.Left + EffectiveOffsetX();
            right = text.Right + EffectiveOffsetX();
        }
        const bool inOld = !oldEmpty && overlaps(OldRect, left, nodeTop, right, nodeTop + height);
        const bool inNew = overlaps(NewRect, left, nodeTop, right, nodeTop + height);
        // Only nodes whose overlap differs between the two bands change. With Ctrl each one flips;
        // otherwise entering the band selects it and leaving deselects it if it was selected.
        if (inOld != inNew) {
            if (toggle ? !Selected(node) : inNew)
                added.push_back(node);
            else if (Selected(node))
                removed.push_back(node);
        }
        nodeTop += height;
    }
    if (added.empty() && removed.empty())
        return;
    // One change of the selection as a whole, however many nodes it took.
    for (PLazyNode gone : removed)
        MarkForRemoval(gone);
    PackSelection();
    AppendToSelection(added.data(), added.size(), false);
    Invalidate();
    AnnounceChange(nullptr);
}

} // namespace vtree
