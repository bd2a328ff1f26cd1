// The tree's reading direction and what follows from it for painting: cells
// that read right to left are mirrored, a right-to-left tree narrower than
// its window lies against the right edge.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreePaintState.h"

#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace vtree {

TBiDiMode TBaseLazyTreeWidget::BiDiMode() const { return m_paintState->BiDiMode; }

void TBaseLazyTreeWidget::followLayoutDirection(bool RightToLeft)
{
    m_paintState->BiDiMode = RightToLeft ? TBiDiMode::bdRightToLeft : TBiDiMode::bdLeftToRight;
    TLazyTreeColumns &columns = FHeader.Columns();
    for (TColumnIndex column = 0; column < columns.Count(); ++column)
        columns[column].ParentBiDiModeChanged();
}

void TBaseLazyTreeWidget::SetBiDiMode(TBiDiMode Value)
{
    if (m_paintState->BiDiMode == Value)
        return;
    m_paintState->BiDiMode = Value;
    TLazyTreeColumns &columns = FHeader.Columns();
    for (TColumnIndex column = 0; column < columns.Count(); ++column)
        columns[column].ParentBiDiModeChanged();
    // Qt mirrors the scroll bars; changeEvent does the rest.
    const Qt::LayoutDirection direction = Value == TBiDiMode::bdLeftToRight ? Qt::LeftToRight : Qt::RightToLeft;
    if (layoutDirection() != direction)
        setLayoutDirection(direction);
    else
        Invalidate();
}

int TBaseLazyTreeWidget::effectiveOffsetX() const
{
    if (UseRightToLeftAlignment())
        return std::max(0, RangeX() + OffsetX() - ClientWidth());
    return -OffsetX();
}

int TBaseLazyTreeWidget::RightToLeftShift(bool ExcludeScrollBar) const
{
    const TScrollStyle bars = ScrollBarOptions().ScrollBars();
    const bool vertical =
        ClientHeight() < RangeY() && (bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth);
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The header spans the client area and the vertical bar beside it.
    const int headerWidth = ClientWidth() + (vertical ? barWidth : 0);
    int shift = vertical ? barWidth : 0;
    if (headerWidth >= shift + RangeX())
        shift = headerWidth - RangeX();
    if (ExcludeScrollBar && vertical)
        shift -= barWidth;
    return shift;
}

TColumnIndex TBaseLazyTreeWidget::SpanCellRect(TLTPaintInfo &PaintInfo)
{
    const TColumnIndex next = ColumnsUsed() && PaintInfo.Column >= 0
                                  ? FHeader.Columns().GetNextVisibleColumn(PaintInfo.Column)
                                  : InvalidColumn;
    return next < 0 ? InvalidColumn : next;
}

} // namespace vtree
