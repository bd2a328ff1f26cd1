// A column's width as the window shows it: what repaints when it changes,
// and the sliding resize that fitting a column uses.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"

#include <QPointer>
#include <QThread>

#include <algorithm>

namespace vtree {

namespace {

// The columns right of the edge slide there in this many steps.
constexpr int animatedResizeSteps = 32;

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
    QPointer<QWidget> alive(this);
    if (animated && step != 0 && canAnimate())
        slideColumnEdge(Column, step);
    // The caller reads the width it asked for as soon as this returns.
    if (alive && IsValidColumn(Column))
        FHeader.Columns()[Column].SetWidth(NewWidth);
}

// What lies right of the column's edge, in the rows and in the header
// strip, slides by Step pixels at a time, each step shown before the next.
// Qt's scrolling of a widget's picture stands for scrolling the window's
// device context; the strip a step uncovers is painted by the window, and
// where the column grows, the gap opened so far takes the tree's colour.
void TBaseLazyTreeWidget::slideColumnEdge(TColumnIndex Column, int Step)
{
    int left = 0;
    int edge = 0;
    GetColumnBounds(Column, left, edge);
    const QPointer<QWidget> alive(this);
    const QPointer<QWidget> strip = m_headerStrip;
    // The part of a widget of Width a step uncovers: left where it grows,
    // at the right end where it shrinks.
    const auto uncovered = [Step](int From, int Width, int Height) {
        return Step > 0 ? QRect(From, 0, Step, Height) : QRect(Width + Step, 0, -Step, Height);
    };
    for (int i = 0; i < animatedResizeSteps && alive; ++i) {
        // Shrinking starts one step further left.
        const int from = edge + i * Step + std::min(Step, 0);
        if (Step > 0)
            m_slideGap = QRect(edge, 0, (i + 1) * Step, ClientHeight());
        if (strip) {
            strip->scroll(Step, 0, QRect(from, 0, strip->width() - from, strip->height()));
            strip->repaint(uncovered(from, strip->width(), strip->height()));
        }
        // Painting asks the application for texts, which may end the window.
        if (!alive)
            break;
        viewport()->scroll(Step, 0, QRect(from, 0, ClientWidth() - from, ClientHeight()));
        viewport()->repaint(uncovered(from, ClientWidth(), ClientHeight()));
        QThread::msleep(1);
    }
    if (alive)
        m_slideGap = QRect();
}

} // namespace vtree
