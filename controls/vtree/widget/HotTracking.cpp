// Hot tracking: the node under the pointer, its column and whether the
// pointer is over its expand button; only rows that look different repaint.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include "controls/vtree/widget/TreeMouse.h"

namespace vtree {

void TBaseLazyTreeWidget::HandleHotTrack(int X, int Y)
{
    const THitInfo hit = HitInfoAt({X, Y});
    const auto on = [&hit](THitPosition Position) { return hit.HitPositions.contains(Position); };
    // The explorer look lights the arrow under the pointer: its button is
    // part of the hot row there.
    PLazyNode hot = nullptr;
    if (hit.HitNode && !on(THitPosition::hiNowhere)
        && (on(THitPosition::hiOnItemLabel) || on(THitPosition::hiOnItemCheckbox)
            || (UsesExplorerTheme() && on(THitPosition::hiOnItemButton))
            || (toOption(TLTSelectionOption::toFullRowSelect) && on(THitPosition::hiOnItem))))
        hot = hit.HitNode;
    const TColumnIndex column = hot ? hit.HitColumn : NoColumn;
    if (hot != HotNode() || column != m_mouse->CurrentHotColumn) {
        NotifyHotChange(HotNode(), hot);
        m_mouse->CurrentHotColumn = column;
    }
    SetHotNode(hot, on(THitPosition::hiOnItemButtonExact));
}

bool TBaseLazyTreeWidget::HotNodeButtonHit() const { return m_mouse->HotNodeButtonHit; }

void TBaseLazyTreeWidget::SetHotNode(PLazyNode Node, bool ButtonHit)
{
    if (Node == HotNode() && ButtonHit == m_mouse->HotNodeButtonHit)
        return;
    PLazyNode former = HotNode();
    const bool formerButtonHit = m_mouse->HotNodeButtonHit;
    storeHotNode(Node);
    m_mouse->HotNodeButtonHit = Node && ButtonHit;
    // Whole rows look hot only with hot tracking or check boxes; a hot
    // button looks hot by itself.
    const bool rowsLookHot = toOption(TLTPaintOption::toHotTrack) || toOption(TLTMiscOption::toCheckSupport);
    const bool formerLooked = former && former != RootNode() && (rowsLookHot || formerButtonHit);
    const bool nodeLooks = Node && Node != RootNode() && (rowsLookHot || m_mouse->HotNodeButtonHit);
    if (formerLooked)
        InvalidateNode(former);
    if (nodeLooks && (Node != former || !formerLooked))
        InvalidateNode(Node);
}

} // namespace vtree
