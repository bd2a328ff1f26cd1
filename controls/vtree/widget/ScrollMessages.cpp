// The scroll bars' codes: each code picks the new offset, which its setter
// clamps. Qt's own bars reach the same offsets through scrollContentsBy.
//
// The bars are Qt's, laid out and drawn by the application's style, and the
// tree's operations on them are virtuals a descendant may change: it finds
// their rectangles (CalcScrollBarRects), paints each (PaintHorzScrollBar,
// PaintVertScrollBar: the bar's paint events come to the tree) and has both
// painted again (RepaintScrollBarWindows). The thumb is dragged by
// QScrollBar, as a system bar's is, not by a sum of the tree's own: Qt
// keeps the thumb under the mouse, so a drag moves the position by the
// distance over the track less the thumb, where a styled bar's own drag
// moves it by the distance over the whole track. The two agree while the
// thumb is as long as its page's share of the track; where the style holds
// a short track's thumb at its least length they do not: half of a
// 72-pixel track with a 26-pixel thumb (Fusion), range 0 to 1000 and page
// 101, moves the position by about 700, where the styled bar moves it by
// 500.
#include "controls/vtree/widget/BaseLazyTreeWidget.h"
#include "controls/vtree/widget/TreeScrollState.h"
#include "platform/ScopeGuard.h"
#include "platform/ui/ScrollBarOption.h"

#include <QCoreApplication>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>

namespace vtree {

int TBaseLazyTreeWidget::scrollPage(Qt::Orientation Bar) const
{
    if (Bar == Qt::Vertical)
        return ClientHeight();
    return ClientWidth() - (ColumnsUsed() ? FHeader.Columns().GetVisibleFixedWidth() : 0);
}

bool TBaseLazyTreeWidget::HandleScroll(Qt::Orientation Bar, int Code, int TrackPos)
{
    if (Code < SB_LINEUP || Code > SB_ENDSCROLL)
        return false;
    const platform::Finally repaint(repaintBarsAfter());
    if (Bar == Qt::Horizontal) {
        // Right to left the offset runs the other way.
        const int sign = UseRightToLeftAlignment() ? -1 : 1;
        const int increment = sign * int(ScrollBarOptions().HorizontalIncrement());
        const int page = sign * scrollPage(Qt::Horizontal);
        switch (Code) {
        case SB_LINEUP:
            SetOffsetX(OffsetX() + increment);
            break;
        case SB_LINEDOWN:
            SetOffsetX(OffsetX() - increment);
            break;
        case SB_PAGEUP:
            SetOffsetX(OffsetX() + page);
            break;
        case SB_PAGEDOWN:
            SetOffsetX(OffsetX() - page);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            ChangeTreeStates(TLazyTreeState::tsThumbTracking, {});
            SetOffsetX(UseRightToLeftAlignment() ? ClientWidth() + TrackPos - RangeX() : -TrackPos);
            break;
        case SB_TOP:
            SetOffsetX(0);
            break;
        case SB_BOTTOM:
            SetOffsetX(-RangeX());
            break;
        case SB_ENDSCROLL:
            ChangeTreeStates({}, TLazyTreeState::tsThumbTracking);
            UpdateHorizontalScrollBar(false);
            break;
        }
        return true;
    }
    const int increment = int(ScrollBarOptions().VerticalIncrement());
    switch (Code) {
    case SB_LINEUP:
        SetOffsetY(OffsetY() + increment);
        break;
    case SB_LINEDOWN:
        SetOffsetY(OffsetY() - increment);
        break;
    case SB_PAGEUP:
        SetOffsetY(OffsetY() + scrollPage(Qt::Vertical));
        break;
    case SB_PAGEDOWN:
        SetOffsetY(OffsetY() - scrollPage(Qt::Vertical));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ChangeTreeStates(TLazyTreeState::tsThumbTracking, {});
        SetOffsetY(-TrackPos);
        break;
    case SB_TOP:
        SetOffsetY(0);
        break;
    case SB_BOTTOM:
        SetOffsetY(-int(RootNode()->TotalHeight));
        break;
    case SB_ENDSCROLL:
        ChangeTreeStates({}, TLazyTreeState::tsThumbTracking);
        UpdateScrollBars(true);
        break;
    }
    return true;
}

namespace {

} // namespace

// Hands the paint events of the tree's bars to the tree.
class TBaseLazyTreeWidget::TBarPaintFilter : public QObject {
public:
    explicit TBarPaintFilter(TBaseLazyTreeWidget &Tree) : QObject(&Tree), m_tree(Tree) {}

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Paint || m_tree.m_scroll->BarPaintingItself)
            return false;
        auto *paint = static_cast<QPaintEvent *>(Event);
        if (Watched == m_tree.horizontalScrollBar())
            m_tree.PaintHorzScrollBar(paint);
        else if (Watched == m_tree.verticalScrollBar())
            m_tree.PaintVertScrollBar(paint);
        else
            return false;
        return true;
    }

private:
    TBaseLazyTreeWidget &m_tree;
};

void TBaseLazyTreeWidget::followScrollBarPaints()
{
    auto *filter = new TBarPaintFilter(*this);
    horizontalScrollBar()->installEventFilter(filter);
    verticalScrollBar()->installEventFilter(filter);
}

const TBaseLazyTreeWidget::TScrollBarRects &TBaseLazyTreeWidget::ScrollBarRects(Qt::Orientation Bar) const
{
    return Bar == Qt::Horizontal ? m_scroll->HorizontalRects : m_scroll->VerticalRects;
}

void TBaseLazyTreeWidget::CalcScrollBarRects()
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        const QScrollBar &bar = orientation == Qt::Horizontal ? *horizontalScrollBar() : *verticalScrollBar();
        TScrollBarRects &rects = orientation == Qt::Horizontal ? m_scroll->HorizontalRects : m_scroll->VerticalRects;
        rects = {};
        rects.Visible = bar.isVisibleTo(this);
        rects.Enabled = bar.isEnabled();
        if (!rects.Visible)
            continue;
        const QStyleOptionSlider option = platform::scrollBarStyleOption(bar);
        const QPoint origin = bar.mapTo(this, QPoint());
        const auto part = [&](QStyle::SubControl Part) {
            return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, Part, &bar).translated(origin);
        };
        rects.Bar = bar.geometry().translated(origin - bar.pos());
        rects.UpButton = part(QStyle::SC_ScrollBarSubLine);
        rects.DownButton = part(QStyle::SC_ScrollBarAddLine);
        rects.Track = part(QStyle::SC_ScrollBarGroove);
    }
}

void TBaseLazyTreeWidget::paintBarItself(QScrollBar &Bar, QPaintEvent *Event)
{
    const QScopedValueRollback painting(m_scroll->BarPaintingItself, true);
    QCoreApplication::sendEvent(&Bar, Event);
}

void TBaseLazyTreeWidget::PaintHorzScrollBar(QPaintEvent *Event) { paintBarItself(*horizontalScrollBar(), Event); }

void TBaseLazyTreeWidget::PaintVertScrollBar(QPaintEvent *Event) { paintBarItself(*verticalScrollBar(), Event); }

void TBaseLazyTreeWidget::RepaintScrollBarWindows()
{
    horizontalScrollBar()->update();
    verticalScrollBar()->update();
}

std::function<void()> TBaseLazyTreeWidget::repaintBarsAfter()
{
    return [tree = QPointer<TBaseLazyTreeWidget>(this)] {
        if (tree)
            tree->RepaintScrollBarWindows();
    };
}

void TBaseLazyTreeWidget::refreshScrollBars()
{
    CalcScrollBarRects();
    RepaintScrollBarWindows();
}

// A move or a show places the window anew, as a resize does: its bars are
// found and painted again, except while the window is being made.
void TBaseLazyTreeWidget::moveEvent(QMoveEvent *event)
{
    QAbstractScrollArea::moveEvent(event);
    if (!TreeStates().contains(TLazyTreeState::tsWindowCreating))
        refreshScrollBars();
}

void TBaseLazyTreeWidget::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (!TreeStates().contains(TLazyTreeState::tsWindowCreating))
        refreshScrollBars();
}

} // namespace vtree
