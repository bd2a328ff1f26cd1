// A column's width as the window shows it: what repaints when it changes,
// and the sliding resize that fitting a column uses.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace vtree {

namespace {

// The columns right of the edge slide there in this many steps.
constexpr int animatedResizeSteps = 32;
constexpr unsigned animatedResizeDuration = 32;

} // namespace

QRect TBaseLazyTreeWidget::HeaderInvalidRect(TColumnIndex Column, bool ExpandToBorder) const
{
    const int width = viewport()->width();
    const QRect strip(0, 0, width, FHeader.Height());
    if (!IsValidColumn(Column))
        return strip;
    // The column's own rectangle, scrolled unless fixed, where the window shows it.
    const TLazyTreeColumn &column = FHeader.Columns()[Column];
    const bool fixed = column.Options().contains(TLTColumnOption::coFixed);
    const QRect cell = column.GetRect().translated((fixed ? 0 : -EffectiveOffsetX()) + rightToLeftColumnShift(), 0);
    int left = cell.left();
    int right = cell.left() + cell.width();
    if (ExpandToBorder) {
        if (FHeader.Options().contains(TLTHeaderOption::hoFullRepaintOnResize))
            return strip;
        if (UseRightToLeftAlignment())
            left = 0;
        else
            right = width;
    }
    return QRect(left, 0, right - left, cell.height()).intersected(strip);
}

void TBaseLazyTreeWidget::InvalidateHeader(TColumnIndex Column, bool ExpandToBorder)
{
    if (m_headerStrip && FHeader.Options().contains(TLTHeaderOption::hoVisible))
        m_headerStrip->update(HeaderInvalidRect(Column, ExpandToBorder));
}

void TBaseLazyTreeWidget::NotifyColumnResize(TColumnIndex Column)
{
    if (IsLoading())
        return;
    UpdateHorizontalScrollBar(false);
    if (IsValidColumn(Column) && !IsUpdating()) {
        if (toOption(TLTAutoOption::toAutoSpanColumns))
            viewport()->update();
        else {
            int left = 0;
            int right = 0;
            GetColumnBounds(Column, left, right);
            if (UseRightToLeftAlignment())
                viewport()->update(QRect(0, 0, right, ClientHeight()));
            else
                viewport()->update(QRect(left, 0, ClientWidth() - left, ClientHeight()));
        }
        InvalidateHeader(Column, true);
        // A width tracked by the mouse needs no forced repaint: the update
        // queued here is painted before the next mouse move arrives.
    }
    TBaseLazyTree::NotifyColumnResize(Column);
    if (IsEditing())
        UpdateEditBounds();
}

void TBaseLazyTreeWidget::AnimatedResize(TColumnIndex Column, int NewWidth)
{
    if (!IsValidColumn(Column))
        return;
    TLazyTreeColumn &column = FHeader.Columns()[Column];
    NewWidth = std::min(std::max(NewWidth, column.MinWidth()), column.MaxWidth());
    if (NewWidth == column.Width())
        return;
    const int step = (NewWidth - column.Width()) / animatedResizeSteps;
    const bool animated = !FHeader.Options().contains(TLTHeaderOption::hoDisableAnimatedResize)
                          && !column.Options().contains(TLTColumnOption::coDisableAnimatedResize);
    if (!animated || step == 0 || !canAnimate()) {
        column.SetWidth(NewWidth);
        return;
    }
    // What lies right of the column's edge slides by one step at a time;
    // the width is assigned when the slide is over (or cut short).
    int left = 0;
    int edge = 0;
    GetColumnBounds(Column, left, edge);
    QPointer<QWidget> strip = m_headerStrip;
    auto travelled = std::make_shared<int>(0);
    const bool started = RunAnimation(
        animatedResizeSteps, animatedResizeDuration,
        [this, strip, edge, step, travelled](int, int StepSize) {
            if (StepSize < 1)
                return false;
            const int moved = step * StepSize;
            // Shrinking starts one step further left.
            const int from = edge + *travelled + std::min(moved, 0);
            *travelled += moved;
            viewport()->scroll(moved, 0, QRect(from, 0, ClientWidth() - from, ClientHeight()));
            if (strip)
                strip->scroll(moved, 0, QRect(from, 0, strip->width() - from, strip->height()));
            return true;
        },
        [this, Column, NewWidth] {
            if (IsValidColumn(Column))
                FHeader.Columns()[Column].SetWidth(NewWidth);
        });
    if (!started)
        column.SetWidth(NewWidth);
}

} // namespace vtree
